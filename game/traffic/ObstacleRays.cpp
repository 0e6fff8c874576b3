#include "game/traffic/ObstacleRays.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace {

// Angle, and the correction at distance 0 (it fades to nothing at the ray's end).
struct RayShape {
    float degrees;
    float nearCorrection;
};
constexpr RayShape kShapes[ObstacleRays::kCount] = {
    {25.f, -0.5f}, {-25.f, 0.5f}, {7.f, -1.f}, {-7.f, 1.f}, {90.f, -1.f}, {-90.f, 1.f},
};

bool isPartOf(const eng::RaycastHit& hit, const eng::GameObject* self) {
    if (!self) return false;
    if (hit.rigidbody && hit.rigidbody->gameObject() == self) return true;
    const eng::Transform* t = hit.transform;
    return t && (t->gameObject() == self || t->IsChildOf(&self->transform()));
}

}  // namespace

float ObstacleRays::angle(Ray ray) { return kShapes[ray].degrees; }

float ObstacleRays::contribution(Ray ray, float distance, float length) {
    if (!(length > 0)) return 0.f;
    return eng::lerp(kShapes[ray].nearCorrection, 0.f, distance / length);
}

float ObstacleRays::length(Ray ray, const ObstacleRaySettings& s) {
    switch (ray) {
        case WideRight:
        case WideLeft: return s.wideLength;
        case TightRight:
        case TightLeft: return s.tightLength;
        default: return s.sideLength;
    }
}

bool ObstacleRays::nearestHit(const eng::Vec3& origin, const eng::Vec3& direction, float length, int layers,
                              const eng::GameObject* self, float& distance) {
    if (!(length > 0)) return false;
    // Every hit, not the nearest only: the origin is inside the car's own hull.
    const auto hits = eng::Physics::RaycastAll(origin, direction, length, layers, eng::QueryTriggerInteraction::Ignore);
    for (const eng::RaycastHit& hit : hits) {
        if (hit.collider && hit.collider->isTrigger()) continue;
        if (isPartOf(hit, self)) continue;
        distance = hit.distance;
        return true;  // nearest first
    }
    return false;
}

ObstacleRayResult ObstacleRays::cast(const eng::Vec3& origin, const eng::Vec3& forward, const eng::Vec3& up,
                                     const ObstacleRaySettings& settings, const eng::GameObject* self) {
    ObstacleRayResult out;
    for (int r = 0; r < kCount; ++r) {
        const Ray ray = Ray(r);
        const float len = length(ray, settings);
        const eng::Vec3 dir = eng::angleAxis(angle(ray), up) * forward;
        float d = 0;
        if (!nearestHit(origin, dir, len, settings.layers, self, d)) continue;
        out.raycasting = true;
        out.rayInput += contribution(ray, d, len);
    }
    return out;
}
