#pragma once
// Scene queries and the layer collision matrix, for game code. Every call
// goes to the current PhysicsWorld; without one it logs and answers "nothing".
//
// Queries see colliders added or changed since the last step, but bodies and
// colliders moved through their transforms only after the next step (or after
// SyncTransforms()), like engines that do not auto-sync transforms.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace Physics {

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The segment from start to end; a zero-length segment hits nothing (no log).
bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider along the ray, nearest first (one hit per collider).
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                   int layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Sweeps a sphere; colliders the sphere already overlaps at the origin are not reported.
bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(const Vec3& center, float radius, int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Layer collision matrix (symmetric). Applies to contacts that start after the call.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// The layers that objects on `layer` collide with, as a mask.
int GetLayerCollisionMask(int layer);

Vec3 gravity();
void setGravity(const Vec3& g);
// What UseGlobal means for queries; true by default.
bool queriesHitTriggers();
void setQueriesHitTriggers(bool hit);

// Pushes moved transforms into the physics world now instead of at the next step.
void SyncTransforms();

}  // namespace Physics
}  // namespace eng
