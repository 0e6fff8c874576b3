#include "game/core/Param2Point.h"

#include <algorithm>
#include <cmath>

void Param2Point::calculParam(const eng::Vec3& p1, const eng::Vec3& p2, float initAngle) {
    vDiff = p2 - p1;
    const float dx = vDiff.x, dz = vDiff.z;
    distanceXZ = std::sqrt(dx * dx + dz * dz);
    distanceY = vDiff.y;
    if (distanceXZ == 0.f) {
        angleXZ = 0;
        angleXY = 0;
        return;
    }
    constexpr float kDeg = 57.29578f;
    float b;
    if (dx != 0.f)
        b = std::acos(std::clamp(dz / distanceXZ, -1.f, 1.f)) * kDeg;
    else
        b = dz <= 0.f ? 180.f : 0.f;
    if (dx < 0.f) b = 360.f - b;
    b -= initAngle;
    if (b > 180.f) b -= 360.f;
    if (b < -180.f) b += 360.f;
    angleXZ = b;
    angleXY = -std::atan(distanceY / distanceXZ) * kDeg;
}

float Param2Point::maxDistance() const { return std::max(distanceXZ, std::abs(distanceY)); }
