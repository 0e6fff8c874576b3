#include "content/freeflight/TileMeshes.h"

#include <cmath>
#include <string>

#include "content/city/SceneryLayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace content {

namespace {
// Keeps indices and uploads modest, and splits a dense tile so culling helps.
constexpr std::size_t kMaxVertices = 60000;
}  // namespace

eng::Mesh& TileMeshes::at(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material) {
    const float tile = layer == city::layerIndex(city::SceneryLayer::Ground) ? groundTile_ : sceneryTile_;
    const int tx = int(std::floor((where.x + half_) / tile)), tz = int(std::floor((where.z + half_) / tile));
    Group& g = groups_[{layer, material.get(), tx, tz}];
    if (!g.material) g.material = material;
    if (g.meshes.empty() || g.meshes.back()->vertexCount() > kMaxVertices) g.meshes.push_back(eng::Mesh::create());
    return *g.meshes.back();
}

int TileMeshes::flush(eng::GameObject* parent) {
    int made = 0;
    for (auto& [key, g] : groups_)
        for (auto& mesh : g.meshes) {
            if (mesh->indices.empty()) continue;
            mesh->markChanged();
            auto* go = eng::GameObject::Create("Tile " + std::to_string(std::get<2>(key)) + "," + std::to_string(std::get<3>(key)) + " (" +
                                                   g.material->name + ")",
                                               parent);
            go->layer = std::get<0>(key);
            go->transform().setPosition(eng::vec::zero);
            go->AddComponent<eng::MeshRenderer>(mesh, g.material);
            ++made;
        }
    groups_.clear();
    return made;
}

}  // namespace content
