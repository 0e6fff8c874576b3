#pragma once
// The fan of six obstacle rays both computer drivers steer with (the fleeing
// suspect and the escorted car): two wide rays at ±25°, two tight ones at ±7°
// and two short side rays at ±90°. An obstacle on the right steers left, the
// closer the harder; the sum is the driver's steering correction.
//
// The rays start at the car's world position (never a position relative to a
// parent, which inside a mission asset is somewhere else entirely) at the
// height the driver gives, and they never see the car's own colliders: the
// origin sits inside the car's hull.
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace eng {
class GameObject;
}

struct ObstacleRaySettings {
    int layers = eng::Physics::kAllLayers;
    float wideLength = 20;   // the ±25° rays
    float tightLength = 20;  // the ±7° rays
    float sideLength = 3;    // the ±90° rays
};

struct ObstacleRayResult {
    float rayInput = 0;       // summed steering correction, positive turns right
    bool raycasting = false;  // some ray counted a hit
};

class ObstacleRays {
public:
    enum Ray { WideRight, WideLeft, TightRight, TightLeft, SideRight, SideLeft, kCount };

    // Degrees about the car's up axis; positive turns the forward direction right.
    static float angle(Ray ray);
    // What a counted hit at `distance` on a ray of `length` adds to the correction.
    static float contribution(Ray ray, float distance, float length);

    // Casts the six rays from `origin` along `forward` turned about `up`.
    // `self` is the car: hits on it or its children never count, nor do triggers.
    static ObstacleRayResult cast(const eng::Vec3& origin, const eng::Vec3& forward, const eng::Vec3& up,
                                  const ObstacleRaySettings& settings, const eng::GameObject* self);

    // The nearest counted hit along one ray, or false.
    static bool nearestHit(const eng::Vec3& origin, const eng::Vec3& direction, float length, int layers,
                           const eng::GameObject* self, float& distance);

private:
    static float length(Ray ray, const ObstacleRaySettings& s);
};
