#pragma once
// Merges the static geometry under a root into one mesh per material and
// layer, so a city block costs a handful of draw calls instead of one per
// prop. The merged renderers live on new children of the root; the originals
// stay (for lookups and colliders) but are marked batched and no longer draw.
// Geometry is baked in world space: batch only what never moves.
#include <cstddef>

namespace eng {

class GameObject;

struct StaticBatchResult {
    int sourceRenderers = 0;
    int batches = 0;
};

// `maxVerticesPerBatch` splits very large batches so culling still helps.
StaticBatchResult combineStatic(GameObject* root, std::size_t maxVerticesPerBatch = 65536);

}  // namespace eng
