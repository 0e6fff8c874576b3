#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace eng {

Material* MeshRenderer::material() {
    if (materials_.empty()) materials_.push_back(Material::create());
    if (!ownsFirst_) {
        materials_.front() = materials_.front()->clone();
        ownsFirst_ = true;
    }
    return materials_.front().get();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_.front() = std::move(m);
    ownsFirst_ = false;
}

Vec4 MeshRenderer::worldBoundingSphere() const { return boundingSphereUnder(transform().localToWorldMatrix()); }

Vec4 MeshRenderer::boundingSphereUnder(const Mat4& m) const {
    if (!mesh) return Vec4(Vec3(m[3]), 0.f);
    const Bounds& b = mesh->bounds();
    Vec3 centre = Vec3(m * Vec4(b.center, 1.f));
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    return Vec4(centre, b.radius() * scale);
}

}  // namespace eng
