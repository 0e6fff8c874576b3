#include "engine/render/MeshInstances.h"

#include <algorithm>

#include "engine/render/GpuReleaseQueue.h"

namespace eng {

namespace {
float largestScale(const Mat4& m) { return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))}); }
}  // namespace

MeshInstances::MeshInstances(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials, std::vector<Mat4> placements)
    : mesh_(std::move(mesh)), materials_(std::move(materials)), placements_(std::move(placements)), hidden_(placements_.size(), false) {
    if (!mesh_ || placements_.empty()) return;
    // The box around the copies' spheres gives the centre; the radius then reaches the farthest sphere's edge.
    const Bounds& b = mesh_->bounds();
    std::vector<Vec4> spheres;
    spheres.reserve(placements_.size());
    Vec3 lo(0.f), hi(0.f);
    for (const Mat4& m : placements_) {
        const Vec4 s(Vec3(m * Vec4(b.center, 1.f)), b.radius() * largestScale(m));
        lo = spheres.empty() ? Vec3(s) - s.w : glm::min(lo, Vec3(s) - s.w);
        hi = spheres.empty() ? Vec3(s) + s.w : glm::max(hi, Vec3(s) + s.w);
        spheres.push_back(s);
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    float radius = 0.f;
    for (const Vec4& s : spheres) radius = std::max(radius, glm::length(Vec3(s) - centre) + s.w);
    sphere_ = Vec4(centre, radius);
}

MeshInstances::~MeshInstances() {
    EnabledList<MeshInstances>::remove(this);
    queueGpuRelease(GpuObjectKind::Buffer, gpuBuffer, gpuContext);
}

bool MeshInstances::hide(std::size_t instance) {
    if (instance >= hidden_.size() || hidden_[instance]) return false;
    hidden_[instance] = true;
    ++version_;
    return true;
}

Vec4 MeshInstances::boundingSphereUnder(const Mat4& m) const {
    return Vec4(Vec3(m * Vec4(Vec3(sphere_), 1.f)), sphere_.w * largestScale(m));
}

}  // namespace eng
