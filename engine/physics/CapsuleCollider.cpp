#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

void CapsuleCollider::setRadius(float r) {
    radius_ = std::abs(finiteOr(r, 0.5f, "capsule radius"));
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::abs(finiteOr(h, 2, "capsule height"));
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis a) {
    if (a != X && a != Y && a != Z) {
        logLine("CapsuleCollider: direction " + std::to_string(int(a)) + " is not an axis; Y used");
        a = Y;
    }
    direction_ = a;
    shapeChanged();
}

}  // namespace eng
