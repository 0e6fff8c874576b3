#pragma once
// Bearing, elevation and distances from an observer to a point, relative to
// the observer's heading. One instance per user, reused every frame.
#include "engine/core/Math.h"

class Param2Point {
public:
    float angleXZ = 0;     // degrees, -180..180, positive to the right
    float angleXY = 0;     // degrees, negative when the point is above
    float distanceXZ = 0;
    float distanceY = 0;   // signed height difference
    eng::Vec3 vDiff{0, 0, 0};

    void calculParam(const eng::Vec3& p1, const eng::Vec3& p2, float initAngle);
    float maxDistance() const;
};
