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

std::pair<int, int> TileMeshes::tileOf(const eng::Vec3& where, float tile) const {
    return {int(std::floor((where.x + half_) / tile)), int(std::floor((where.z + half_) / tile))};
}

eng::Mesh& TileMeshes::at(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material) {
    const auto [tx, tz] = tileOf(where, layer == city::layerIndex(city::SceneryLayer::Ground) ? groundTile_ : sceneryTile_);
    Group& g = groups_[{layer, material.get(), tx, tz}];
    if (!g.material) g.material = material;
    if (g.meshes.empty() || g.meshes.back()->vertexCount() > kMaxVertices) g.meshes.push_back(eng::Mesh::create());
    return *g.meshes.back();
}

std::shared_ptr<TileCopy> TileMeshes::addInstance(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material,
                                                  const std::shared_ptr<eng::Mesh>& source, const eng::Mat4& m) {
    const auto [tx, tz] = tileOf(where, sceneryTile_);  // scenery tiles: the copies are culled by their layer
    InstanceGroup& g = instances_[{layer, material.get(), tx, tz, source.get()}];
    if (!g.material) {
        g.material = material;
        g.source = source;
    }
    g.placements.push_back(m);
    return g.copies.emplace_back(std::make_shared<TileCopy>());
}

int TileMeshes::flush(eng::GameObject* parent) {
    int made = 0;
    for (auto& [key, g] : groups_)
        for (auto& mesh : g.meshes) {
            if (mesh->indices.empty()) continue;
            mesh->markChanged();
            mesh->releaseCpuDataAfterUpload();  // drawn only: the arrays go once on the GPU (colliders are built apart)
            auto* go = eng::GameObject::Create("Tile " + std::to_string(std::get<2>(key)) + "," + std::to_string(std::get<3>(key)) + " (" +
                                                   g.material->name + ")",
                                               parent);
            go->layer = std::get<0>(key);
            go->transform().setPosition(eng::vec::zero);
            go->AddComponent<eng::MeshRenderer>(mesh, g.material);
            ++made;
        }
    groups_.clear();
    for (auto& [key, g] : instances_) {
        if (!g.source) continue;
        auto* go = eng::GameObject::Create("Tile " + std::to_string(std::get<2>(key)) + "," + std::to_string(std::get<3>(key)) + " (" +
                                               g.material->name + ", copies)",
                                           parent);
        go->layer = std::get<0>(key);
        go->transform().setPosition(eng::vec::zero);  // the placements are in world space
        auto* group = go->AddComponent<eng::MeshInstances>(g.source, std::vector{g.material}, std::move(g.placements));
        for (std::size_t k = 0; k < g.copies.size(); ++k) *g.copies[k] = {group, k};
        ++made;
    }
    instances_.clear();
    return made;
}

}  // namespace content
