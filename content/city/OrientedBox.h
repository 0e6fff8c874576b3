#pragma once
// A box turned about the vertical axis: the shape of nearly everything in the
// city (building parts, lots, water volumes, tunnel tubes).
#include <cmath>

#include "engine/core/Math.h"

namespace city {

struct OrientedBox {
    eng::Vec3 center{};
    eng::Vec3 halfExtents{1, 1, 1};
    float yawDegrees = 0.f;

    // Box axes in the horizontal plane: local +x and local +z.
    eng::Vec3 axisX() const {
        float a = yawDegrees * eng::kDeg2Rad;
        return {std::cos(a), 0, -std::sin(a)};
    }
    eng::Vec3 axisZ() const {
        float a = yawDegrees * eng::kDeg2Rad;
        return {std::sin(a), 0, std::cos(a)};
    }
    // Horizontal containment, with an optional margin added to each side.
    bool containsXZ(const eng::Vec3& p, float margin = 0.f) const {
        eng::Vec3 d = p - center;
        float lx = d.x * axisX().x + d.z * axisX().z;
        float lz = d.x * axisZ().x + d.z * axisZ().z;
        return std::abs(lx) <= halfExtents.x + margin && std::abs(lz) <= halfExtents.z + margin;
    }
    bool contains(const eng::Vec3& p) const {
        return containsXZ(p) && std::abs(p.y - center.y) <= halfExtents.y;
    }
    // Radius of the horizontal footprint's circumscribed circle.
    float footprintRadius() const { return std::hypot(halfExtents.x, halfExtents.z); }
};

}  // namespace city
