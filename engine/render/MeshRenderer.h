#pragma once
// Draws a mesh with one material per sub-mesh. Its render layer is the
// object's layer. material() hands out the renderer's own copy (made on first
// use, so a colour change touches only this object); sharedMaterial() is the
// one it shares with others.
#include <memory>
#include <vector>

#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class MeshRenderer final : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) { materials_.push_back(std::move(mat)); }
    ~MeshRenderer() override { EnabledList<MeshRenderer>::remove(this); }

    std::shared_ptr<Mesh> mesh;
    bool castBlobShadow = false;  // read by game code that places blob shadows
    // Set by static batching: the geometry is drawn by a combined renderer.
    bool batched = false;

    Material* material();
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void setSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); ownsFirst_ = false; }

    // World-space bounding sphere of the mesh (centre, radius); radius 0 with no mesh.
    Vec4 worldBoundingSphere() const;
    // The same for a model matrix the caller already has.
    Vec4 boundingSphereUnder(const Mat4& model) const;

    void OnEnable() override { EnabledList<MeshRenderer>::add(this); }
    void OnDisable() override { EnabledList<MeshRenderer>::remove(this); }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirst_ = false;
};

}  // namespace eng
