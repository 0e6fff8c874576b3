#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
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

BatchInstances::BatchInstances(std::shared_ptr<Mesh> mesh, std::vector<Range> instances)
    : mesh_(std::move(mesh)), instances_(std::move(instances)), hidden_(instances_.size(), false) {
    if (!mesh_) return;
    indexCount_ = std::uint32_t(mesh_->indices.size());
    for (Range& r : instances_)
        if (r.firstIndex > indexCount_ || r.indexCount > indexCount_ - r.firstIndex) {
            logLine("batch instances: a range past the mesh's " + std::to_string(indexCount_) + " indices, left drawn");
            r = {};
        }
}

bool BatchInstances::hide(std::size_t instance) {
    if (!mesh_ || instance >= instances_.size() || hidden_[instance]) return false;
    hidden_[instance] = true;
    rewriteDrawRanges();
    return true;
}

void BatchInstances::rewriteDrawRanges() {
    std::vector<Range> holes;
    for (std::size_t i = 0; i < instances_.size(); ++i)
        if (hidden_[i] && instances_[i].indexCount > 0) holes.push_back(instances_[i]);
    std::sort(holes.begin(), holes.end(), [](const Range& a, const Range& b) { return a.firstIndex < b.firstIndex; });
    std::vector<Mesh::SubMesh> runs;
    std::uint32_t at = 0;
    for (const Range& h : holes) {
        if (h.firstIndex > at) runs.push_back({at, h.firstIndex - at});
        at = std::max(at, h.firstIndex + h.indexCount);
    }
    if (at < indexCount_) runs.push_back({at, indexCount_ - at});
    // No ranges at all would mean "draw everything": an empty range draws nothing.
    if (runs.empty()) runs.push_back({0, 0});
    mesh_->submeshes = std::move(runs);
}

}  // namespace eng
