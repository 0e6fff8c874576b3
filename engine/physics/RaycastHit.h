#pragma once
// Result of a ray or sphere cast. Pointers stay valid until the end of the
// frame (destruction is deferred); keep a Ref if you need one longer.
#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for static geometry
    Transform* transform = nullptr;  // the collider's transform
    // Triangle meshes only: the hit triangle, the barycentric weights of its
    // three corners, and the interpolated texture coordinate (zero without UVs).
    int triangleIndex = -1;
    Vec3 barycentricCoordinate{0};
    Vec2 textureCoord{0};
};

}  // namespace eng
