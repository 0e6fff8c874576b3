#include "content/freeflight/GroundColliders.h"

#include <cmath>
#include <string>

#include "content/city/SceneryLayer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"

namespace content {

void GroundColliders::quad(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d) {
    const eng::Vec3 mid = (a + c) * 0.5f;
    auto& m = tiles_[{int(std::floor((mid.x + half_) / tile_)), int(std::floor((mid.z + half_) / tile_))}];
    const auto base = std::uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

int GroundColliders::flush(eng::GameObject* parent, const char* name) {
    int made = 0;
    for (auto& [tile, mesh] : tiles_) {
        auto* go = eng::GameObject::Create(std::string(name) + " " + std::to_string(tile.first) + "," + std::to_string(tile.second), parent);
        go->layer = city::layerIndex(city::SceneryLayer::Ground);
        go->transform().setPosition(eng::vec::zero);
        go->AddComponent<eng::MeshCollider>()->setMesh(std::move(mesh.vertices), std::move(mesh.indices));
        ++made;
    }
    tiles_.clear();
    return made;
}

}  // namespace content
