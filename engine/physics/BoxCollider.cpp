#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"

namespace eng {

void BoxCollider::setSize(const Vec3& s) {
    Vec3 v{finiteOr(s.x, 1, "box size x"), finiteOr(s.y, 1, "box size y"), finiteOr(s.z, 1, "box size z")};
    size_ = glm::abs(v);
    shapeChanged();
}

}  // namespace eng
