#pragma once
// Many still copies of one mesh, each placed by its own matrix, drawn as one
// instanced call per sub-mesh: the copies cost one small instance buffer
// instead of a merged mesh holding every copy's vertices (a software
// rasteriser keeps every uploaded byte in RAM). The group is culled as a
// whole by one sphere around all copies, as a MeshRenderer is by its mesh's.
// Placements are in the object's space; the instance buffer is rebuilt only
// when a copy is hidden or the object moves, never per frame. A copy can be
// hidden for good (it came loose and is drawn by an object of its own).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class MeshInstances final : public Behaviour {
public:
    // One material per sub-mesh as for a MeshRenderer (the last serves the rest).
    MeshInstances(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials, std::vector<Mat4> placements);
    ~MeshInstances() override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    std::size_t instanceCount() const { return placements_.size(); }
    const Mat4& placement(std::size_t instance) const { return placements_.at(instance); }

    // Stops drawing copy `instance`; false when it is unknown or hidden already.
    bool hide(std::size_t instance);
    bool isHidden(std::size_t instance) const { return instance < hidden_.size() && hidden_[instance]; }

    // Around every copy (hidden ones too) in the object's space: centre, radius.
    const Vec4& localBoundingSphere() const { return sphere_; }
    Vec4 boundingSphereUnder(const Mat4& objectToWorld) const;
    // Moves on whenever the set of drawn copies changes.
    std::uint64_t version() const { return version_; }

    void OnEnable() override { EnabledList<MeshInstances>::add(this); }
    void OnDisable() override { EnabledList<MeshInstances>::remove(this); }

    // GPU side, owned by the renderer: the instance buffer holds the drawn
    // copies under `gpuObjectToWorld`, those that keep the winding first.
    std::uint32_t gpuBuffer = 0, gpuContext = 0;
    std::uint64_t gpuVersion = 0;
    Mat4 gpuObjectToWorld{1.f};
    std::uint32_t gpuKeptWinding = 0, gpuMirrored = 0;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<Mat4> placements_;
    std::vector<bool> hidden_;
    Vec4 sphere_{0.f};
    std::uint64_t version_ = 1;
};

}  // namespace eng
