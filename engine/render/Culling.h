#pragma once
// Visibility tests on bounding spheres: the view frustum and a camera's
// per-layer cull distances.
#include <array>

#include "engine/core/Math.h"

namespace eng {

class Camera;

struct Frustum {
    std::array<Vec4, 6> planes;  // inward normals: dot(n, p) + d >= 0 inside
    static Frustum fromViewProjection(const Mat4& viewProjection);
    bool intersectsSphere(const Vec3& centre, float radius) const;
};

// False when the layer has a cull distance and the sphere lies wholly beyond it.
bool withinLayerCullDistance(const Camera& camera, int layer, const Vec3& cameraPosition, const Vec3& cameraForward,
                             const Vec3& centre, float radius);

}  // namespace eng
