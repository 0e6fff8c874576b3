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

TileMeshes::Group& TileMeshes::groupAt(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material) {
    const float tile = layer == city::layerIndex(city::SceneryLayer::Ground) ? groundTile_ : sceneryTile_;
    const int tx = int(std::floor((where.x + half_) / tile)), tz = int(std::floor((where.z + half_) / tile));
    Group& g = groups_[{layer, material.get(), tx, tz}];
    if (!g.material) g.material = material;
    if (g.meshes.empty() || g.meshes.back()->vertexCount() > kMaxVertices) {
        g.meshes.push_back(eng::Mesh::create());
        g.copies.emplace_back();
    }
    return g;
}

eng::Mesh& TileMeshes::at(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material) {
    return *groupAt(where, layer, material).meshes.back();
}

std::shared_ptr<TileCopy> TileMeshes::appendCopy(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material,
                                                 const eng::Mesh& source, const eng::Mat4& m) {
    Group& g = groupAt(where, layer, material);
    eng::Mesh& mesh = *g.meshes.back();
    const auto first = std::uint32_t(mesh.indices.size());
    mesh.append(source, m);
    auto copy = std::make_shared<TileCopy>();
    g.copies.back().push_back({{first, std::uint32_t(mesh.indices.size()) - first}, copy});
    return copy;
}

int TileMeshes::flush(eng::GameObject* parent) {
    int made = 0;
    for (auto& [key, g] : groups_)
        for (std::size_t i = 0; i < g.meshes.size(); ++i) {
            auto& mesh = g.meshes[i];
            if (mesh->indices.empty()) continue;
            if (!g.copies[i].empty()) {
                std::vector<eng::BatchInstances::Range> ranges;
                for (const PendingCopy& c : g.copies[i]) ranges.push_back(c.range);
                auto batch = std::make_shared<eng::BatchInstances>(mesh, std::move(ranges));
                for (std::size_t k = 0; k < g.copies[i].size(); ++k) *g.copies[i][k].copy = {batch, k};
            }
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
    return made;
}

}  // namespace content
