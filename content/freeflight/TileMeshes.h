#pragma once
// Static geometry gathered per map tile, layer and material while the city is
// built, then handed to the scene as one renderer per group: the batching is
// done at build time, so a tile costs a few draw calls and the camera's
// culling still drops tiles out of view. Ground tiles are large (the ground
// is drawn to the far plane); scenery tiles are small enough for the layer
// cull distances to bite.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticBatching.h"

namespace eng {
class GameObject;
}

namespace content {

// A copy merged into a tile that can stop drawing later (it came loose);
// usable once the tiles are flushed.
struct TileCopy {
    std::shared_ptr<eng::BatchInstances> batch;
    std::size_t index = 0;
    bool hide() const { return batch && batch->hide(index); }
    bool hidden() const { return batch && batch->isHidden(index); }
};

class TileMeshes {
public:
    TileMeshes(float worldHalfSize, float groundTile, float sceneryTile)
        : half_(worldHalfSize), groundTile_(groundTile), sceneryTile_(sceneryTile) {}

    // The mesh to append to for geometry around `where` on `layer` drawn with `material`.
    eng::Mesh& at(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material);
    // Appends `source` under `m` like at(..).append(..), remembering where it went.
    std::shared_ptr<TileCopy> appendCopy(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material, const eng::Mesh& source,
                                         const eng::Mat4& m);
    // Creates the renderers under `parent` and empties the lists; returns how many.
    int flush(eng::GameObject* parent);

private:
    using Key = std::tuple<int, const eng::Material*, int, int>;  // layer, material, tile x, tile z
    struct PendingCopy {
        eng::BatchInstances::Range range;
        std::shared_ptr<TileCopy> copy;
    };
    struct Group {
        std::shared_ptr<eng::Material> material;
        std::vector<std::shared_ptr<eng::Mesh>> meshes;
        std::vector<std::vector<PendingCopy>> copies;  // per mesh
    };
    Group& groupAt(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material);
    float half_, groundTile_, sceneryTile_;
    std::map<Key, Group> groups_;
};

}  // namespace content
