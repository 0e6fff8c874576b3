#pragma once
// Static geometry gathered per map tile, layer and material while the city is
// built, then handed to the scene as one renderer per group: the batching is
// done at build time, so a tile costs a few draw calls and the camera's
// culling still drops tiles out of view. Ground tiles are large (the ground
// is drawn to the far plane); scenery tiles are small enough for the layer
// cull distances to bite. Copies of a shared model (trees, lamp posts) are
// not merged: a tile draws them as instances of the one mesh, which keeps
// thousands of copies' vertices out of memory.
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshInstances.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace content {

// A copy drawn in a tile's instance group that can stop drawing later (it
// came loose); usable once the tiles are flushed.
struct TileCopy {
    eng::Ref<eng::MeshInstances> group;
    std::size_t index = 0;
    bool hide() const {
        eng::MeshInstances* g = group.get();
        return g && g->hide(index);
    }
    bool hidden() const {
        eng::MeshInstances* g = group.get();
        return g && g->isHidden(index);
    }
};

class TileMeshes {
public:
    TileMeshes(float worldHalfSize, float groundTile, float sceneryTile)
        : half_(worldHalfSize), groundTile_(groundTile), sceneryTile_(sceneryTile) {}

    // The mesh to append to for geometry around `where` on `layer` drawn with `material`.
    eng::Mesh& at(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material);
    // A copy of `source` (which must not change afterwards) under `m`, drawn
    // with the tile's other copies of it as instances; the handle can hide it.
    std::shared_ptr<TileCopy> addInstance(const eng::Vec3& where, int layer, const std::shared_ptr<eng::Material>& material,
                                          const std::shared_ptr<eng::Mesh>& source, const eng::Mat4& m);
    // Creates the renderers and instance groups under `parent` and empties the lists; returns how many.
    int flush(eng::GameObject* parent);

private:
    using Key = std::tuple<int, const eng::Material*, int, int>;  // layer, material, tile x, tile z
    struct Group {
        std::shared_ptr<eng::Material> material;
        std::vector<std::shared_ptr<eng::Mesh>> meshes;
    };
    using InstanceKey = std::tuple<int, const eng::Material*, int, int, const eng::Mesh*>;  // ... and the source mesh
    struct InstanceGroup {
        std::shared_ptr<eng::Material> material;
        std::shared_ptr<eng::Mesh> source;
        std::vector<eng::Mat4> placements;
        std::vector<std::shared_ptr<TileCopy>> copies;  // one per placement
    };
    std::pair<int, int> tileOf(const eng::Vec3& where, float tile) const;
    float half_, groundTile_, sceneryTile_;
    std::map<Key, Group> groups_;
    std::map<InstanceKey, InstanceGroup> instances_;
};

}  // namespace content
