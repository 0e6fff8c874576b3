#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Empty when the mesh is sound, else what is wrong with it.
std::string problemWith(const CollisionMesh& m) {
    if (m.indices.size() % 3 != 0) return std::to_string(m.indices.size()) + " indices is not whole triangles";
    for (const Vec3& v : m.vertices)
        if (!finite(v)) return "a vertex is not finite";
    for (std::uint32_t i : m.indices)
        if (i >= m.vertices.size())
            return "index " + std::to_string(i) + " is past the " + std::to_string(m.vertices.size()) + " vertices";
    return {};
}
}  // namespace

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, std::vector<Vec2> uvs) {
    auto m = std::make_shared<CollisionMesh>();
    m->vertices = std::move(vertices);
    m->indices = std::move(indices);
    m->uvs = std::move(uvs);
    setSharedMesh(std::move(m));
}

void MeshCollider::setSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    const std::string who = gameObject() ? gameObject()->name : std::string("?");
    if (mesh) {
        if (std::string p = problemWith(*mesh); !p.empty()) {
            logLine("MeshCollider: mesh refused on '" + who + "': " + p);
            mesh.reset();
        } else if (!mesh->uvs.empty() && mesh->uvs.size() != mesh->vertices.size()) {
            logLine("MeshCollider: " + std::to_string(mesh->uvs.size()) + " UVs for " + std::to_string(mesh->vertices.size()) +
                    " vertices on '" + who + "'; texture coordinates dropped");
            auto copy = std::make_shared<CollisionMesh>(*mesh);
            copy->uvs.clear();
            mesh = std::move(copy);
        }
    }
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool on) {
    if (convex_ == on) return;
    convex_ = on;
    shapeChanged();
}

}  // namespace eng
