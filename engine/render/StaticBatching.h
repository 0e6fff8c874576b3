#pragma once
// Merges the static geometry under a root into one mesh per material and
// layer, so a city block costs a handful of draw calls instead of one per
// prop. The merged renderers live on new children of the root; the originals
// stay (for lookups and colliders) but are marked batched and no longer draw.
// Geometry is baked in world space: batch only what never moves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class GameObject;
class Mesh;

struct StaticBatchResult {
    int sourceRenderers = 0;
    int batches = 0;
};

// `maxVerticesPerBatch` splits very large batches so culling still helps.
StaticBatchResult combineStatic(GameObject* root, std::size_t maxVerticesPerBatch = 65536);

// The index ranges of copies merged into one batch mesh, so that a copy can
// stop drawing (it came loose and is now an object of its own) while the rest
// of the batch still draws in a few calls. Hiding rewrites the mesh's draw
// ranges to run around the hidden copies; vertex and index data are neither
// read nor re-uploaded, so they may be freed once on the GPU. The batch must
// draw with a single material: every range takes the renderer's last one.
class BatchInstances {
public:
    struct Range {
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    // `mesh` must still hold its indices here: their count is read once.
    BatchInstances(std::shared_ptr<Mesh> mesh, std::vector<Range> instances);

    // Stops drawing copy `instance`; false when it is unknown or hidden already.
    bool hide(std::size_t instance);
    bool isHidden(std::size_t instance) const { return instance < hidden_.size() && hidden_[instance]; }
    std::size_t instanceCount() const { return instances_.size(); }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

private:
    void rewriteDrawRanges();
    std::shared_ptr<Mesh> mesh_;
    std::vector<Range> instances_;
    std::vector<bool> hidden_;
    std::uint32_t indexCount_ = 0;
};

}  // namespace eng
