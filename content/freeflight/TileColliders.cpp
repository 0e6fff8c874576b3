#include "content/freeflight/TileColliders.h"

#include <cmath>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"

namespace content {

eng::CollisionMesh& TileColliders::at(int layer, const eng::Vec3& where) {
    return tiles_[{layer, int(std::floor((where.x + half_) / tile_)), int(std::floor((where.z + half_) / tile_))}];
}

void TileColliders::quad(int layer, const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d) {
    auto& m = at(layer, (a + c) * 0.5f);
    const auto base = std::uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void TileColliders::box(int layer, const city::OrientedBox& b) {
    auto& m = at(layer, b.center);
    const eng::Vec3 ax = b.axisX() * b.halfExtents.x, az = b.axisZ() * b.halfExtents.z, ay{0, b.halfExtents.y, 0};
    const auto base = std::uint32_t(m.vertices.size());
    for (int i = 0; i < 8; ++i) m.vertices.push_back(b.center + ax * float(i & 1 ? 1 : -1) + ay * float(i & 2 ? 1 : -1) + az * float(i & 4 ? 1 : -1));
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    static constexpr std::uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
    for (const auto& f : faces) m.indices.insert(m.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

int TileColliders::flush(eng::GameObject* parent, const char* name) {
    int made = 0;
    for (auto& [key, mesh] : tiles_) {
        auto* go = eng::GameObject::Create(std::string(name) + " " + std::to_string(std::get<1>(key)) + "," + std::to_string(std::get<2>(key)), parent);
        go->layer = std::get<0>(key);
        go->transform().setPosition(eng::vec::zero);
        go->AddComponent<eng::MeshCollider>()->setMesh(std::move(mesh.vertices), std::move(mesh.indices));
        ++made;
    }
    tiles_.clear();
    return made;
}

}  // namespace content
