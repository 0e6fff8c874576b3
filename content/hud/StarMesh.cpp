/*
 * Builds the star from the ten edges of a flat rim: each edge is joined to a front apex at +depth
 * and to a back apex at -depth, which gives 20 facets and 60 vertices.
 */
#include "content/hud/StarMesh.h"

#include <cmath>

namespace content {

std::shared_ptr<eng::Mesh> starMesh(float radius, float innerRadius, float depth) {
    auto mesh = eng::Mesh::create();
    constexpr int kRim = 10;  // tips and notches alternate
    eng::Vec3 rim[kRim];
    for (int i = 0; i < kRim; ++i) {
        const float a = 3.14159265f * (0.5f + float(i) / 5.f);
        const float r = i % 2 == 0 ? radius : innerRadius;
        rim[i] = {r * std::cos(a), r * std::sin(a), 0.f};
    }
    // Flat facets: every triangle gets its own vertices and normal.
    auto facet = [&](eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, float outwardZ) {
        eng::Vec3 n = glm::cross(b - a, c - a);
        // The rim runs counter-clockwise seen from +z, so the front facets pass as they are. The
        // back ones come out facing +z too and get two corners swapped, which keeps winding and
        // normal in agreement.
        if (n.z * outwardZ < 0.f) {
            std::swap(b, c);
            n = -n;
        }
        n = glm::normalize(n);
        const auto base = std::uint32_t(mesh->positions.size());
        for (const eng::Vec3& p : {a, b, c}) {
            mesh->positions.push_back(p);
            mesh->normals.push_back(n);
        }
        for (std::uint32_t k = 0; k < 3; ++k) mesh->indices.push_back(base + k);
    };
    for (int i = 0; i < kRim; ++i) {
        const eng::Vec3& p = rim[i];
        const eng::Vec3& q = rim[(i + 1) % kRim];
        facet({0, 0, depth}, p, q, 1.f);
        facet({0, 0, -depth}, p, q, -1.f);
    }
    mesh->markChanged();
    return mesh;
}

}  // namespace content
