#include "engine/render/Culling.h"

#include "engine/render/Camera.h"

namespace eng {

Frustum Frustum::fromViewProjection(const Mat4& m) {
    // Rows of the clip matrix combined (Gribb & Hartmann); glm is column-major.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vec4& p : f.planes) {
        float len = glm::length(Vec3(p));
        if (len > 0.f) p /= len;
    }
    return f;
}

bool Frustum::intersectsSphere(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

bool withinLayerCullDistance(const Camera& camera, int layer, const Vec3& camPos, const Vec3& camForward, const Vec3& c,
                             float r) {
    if (layer < 0 || layer >= 32) return true;
    float limit = camera.layerCullDistances[std::size_t(layer)];
    if (limit <= 0.f) return true;
    float distance = camera.layerCullSpherical ? glm::length(c - camPos) : glm::dot(c - camPos, camForward);
    return distance - r <= limit;
}

}  // namespace eng
