#pragma once
// A triangle mesh. Non-convex meshes are static geometry (or follow a
// kinematic body); convex ones use the hull of the vertices and may sit on
// dynamic bodies. Ray hits on a non-convex mesh report the texture
// coordinate when the mesh has UVs.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace eng {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    // Bad data (indices out of range, a partial index triple, values that
    // are not finite, UVs not one per vertex) is refused with a log line;
    // UVs alone are dropped when only they are wrong.
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, std::vector<Vec2> uvs = {});
    void setSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    bool convex() const { return convex_; }
    void setConvex(bool on);

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace eng
