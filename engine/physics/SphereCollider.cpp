#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace eng {

void SphereCollider::setRadius(float r) {
    radius_ = std::abs(finiteOr(r, 0.5f, "sphere radius"));
    shapeChanged();
}

}  // namespace eng
