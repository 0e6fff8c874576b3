/*
 * Builds a closed six-sided box whose two ends may differ in size. Each face gets four vertices of
 * its own with one shared normal, which is computed from the corners, then turned outwards, and
 * last used by orientToNormals to settle the winding. That order matters, because the winding
 * follows the normals.
 */
#include "content/menu/FigureMeshes.h"

#include <array>

#include "engine/render/MeshBuilder.h"

namespace content::figuremesh {

std::shared_ptr<eng::Mesh> taperedBox(eng::Vec2 bottom, eng::Vec2 top, float height) {
    using eng::Vec3;
    const float h = height * 0.5f;
    const std::array<Vec3, 8> c = {
        Vec3(-bottom.x, -h * 2, -bottom.y) * 0.5f, Vec3(bottom.x, -h * 2, -bottom.y) * 0.5f,
        Vec3(bottom.x, -h * 2, bottom.y) * 0.5f,   Vec3(-bottom.x, -h * 2, bottom.y) * 0.5f,
        Vec3(-top.x, h * 2, -top.y) * 0.5f,        Vec3(top.x, h * 2, -top.y) * 0.5f,
        Vec3(top.x, h * 2, top.y) * 0.5f,          Vec3(-top.x, h * 2, top.y) * 0.5f,
    };
    // Each face: four corners; flat shading needs its own vertices.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    auto m = eng::Mesh::create();
    for (const auto& f : faces) {
        // Both ends need a non-zero size in x and z: coinciding corners give a zero cross product,
        // which has no direction to normalise.
        const Vec3 n = glm::normalize(glm::cross(c[std::size_t(f[1])] - c[std::size_t(f[0])], c[std::size_t(f[2])] - c[std::size_t(f[0])]));
        const auto base = std::uint32_t(m->positions.size());
        const eng::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            m->positions.push_back(c[std::size_t(f[k])]);
            m->normals.push_back(n);
            m->uvs.push_back(uv[k]);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    }
    // Normals point out of the centre; orientToNormals turns any face whose winding disagrees.
    for (std::size_t i = 0; i < m->positions.size(); i += 4) {
        // The box is centred on the origin, so the mean of a face's corners points outwards and a
        // negative dot product marks an inward normal.
        const Vec3 centre = (m->positions[i] + m->positions[i + 1] + m->positions[i + 2] + m->positions[i + 3]) * 0.25f;
        if (glm::dot(m->normals[i], centre) < 0)
            for (std::size_t k = 0; k < 4; ++k) m->normals[i + k] = -m->normals[i + k];
    }
    eng::MeshBuilder::orientToNormals(*m);
    m->markChanged();
    return m;
}

}  // namespace content::figuremesh
