#include "engine/render/StaticBatching.h"

#include <map>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace eng {

StaticBatchResult combineStatic(GameObject* root, std::size_t maxVertices) {
    StaticBatchResult result;
    if (!root) return result;
    using Key = std::pair<Material*, int>;
    struct Batch { std::shared_ptr<Material> material; int layer; std::vector<std::shared_ptr<Mesh>> meshes; };
    std::map<Key, Batch> batches;
    Mat4 toRoot = root->transform().worldToLocalMatrix();

    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        if (r->batched || !r->enabled() || !r->mesh || r->sharedMaterials().empty()) continue;
        const Mesh& src = *r->mesh;
        Mat4 m = toRoot * r->transform().localToWorldMatrix();
        std::vector<Mesh::SubMesh> ranges = src.submeshes;
        if (ranges.empty()) ranges.push_back({0, std::uint32_t(src.indices.size())});
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const auto& mats = r->sharedMaterials();
            std::shared_ptr<Material> mat = mats[std::min(i, mats.size() - 1)];
            if (!mat) continue;
            Batch& b = batches[{mat.get(), r->gameObject()->layer}];
            b.material = mat;
            b.layer = r->gameObject()->layer;
            if (b.meshes.empty() || b.meshes.back()->vertexCount() + src.vertexCount() > maxVertices) b.meshes.push_back(Mesh::create());
            b.meshes.back()->append(src, m, Color::white(), ranges[i].firstIndex, ranges[i].indexCount);
        }
        r->batched = true;
        ++result.sourceRenderers;
    }

    for (auto& [key, b] : batches)
        for (auto& mesh : b.meshes) {
            GameObject* go = GameObject::Create("Combined Mesh (" + b.material->name + ")", root);
            go->layer = b.layer;
            go->transform().setLocalPosition(vec::zero);
            go->transform().setLocalRotation(quatIdentity());
            go->transform().setLocalScale(vec::one);
            go->AddComponent<MeshRenderer>(mesh, b.material);
            ++result.batches;
        }
    return result;
}

}  // namespace eng
