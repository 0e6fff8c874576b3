#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GpuReleaseQueue.h"

namespace eng {

Mesh::~Mesh() {
    queueGpuRelease(GpuObjectKind::VertexArray, gpuVao, gpuContext);
    queueGpuRelease(GpuObjectKind::Buffer, gpuVbo, gpuContext);
    queueGpuRelease(GpuObjectKind::Buffer, gpuIbo, gpuContext);
}

bool Mesh::requireCpuData(const char* what) const {
    if (!cpuReleased_) return true;
    const std::string message = std::string("render: ") + what + " on a mesh whose CPU data was released after upload";
    logLine(message);
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", message.c_str());  // even with the log quiet or in a file
    std::abort();  // a late reader: find it now rather than draw nothing later
#else
    return false;
#endif
}

void Mesh::releaseCpuDataAfterUpload() {
    if (!requireCpuData("releaseCpuDataAfterUpload")) return;
    releaseAfterUpload_ = true;
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    uvs.shrink_to_fit();
    colors.shrink_to_fit();
    indices.shrink_to_fit();
}

void Mesh::releaseCpuData() {
    if (cpuReleased_) return;
    releasedVertices_ = positions.size();
    releasedIndices_ = indices.size();
    // Swapped out, not cleared: clear() keeps the capacity.
    std::vector<Vec3>().swap(positions);
    std::vector<Vec3>().swap(normals);
    std::vector<Vec2>().swap(uvs);
    std::vector<Color>().swap(colors);
    std::vector<std::uint32_t>().swap(indices);
    cpuReleased_ = true;
}

void Mesh::markChanged() {
    if (!requireCpuData("markChanged")) return;
    ++version_;
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::recalculateNormals() {
    if (!requireCpuData("recalculateNormals")) return;
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : vec::up;
    }
    markChanged();
}

void Mesh::append(const Mesh& other, const Mat4& m, const Color& tint, std::size_t firstIndex, std::size_t rangeCount) {
    if (!requireCpuData("append") || !other.requireCpuData("append from it")) return;
    auto base = std::uint32_t(positions.size());
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // Keep the optional arrays parallel once either side has them.
    bool wantNormals = !normals.empty() || !other.normals.empty();
    bool wantUvs = !uvs.empty() || !other.uvs.empty();
    bool wantColors = !colors.empty() || !other.colors.empty() || tint != Color::white();
    if (wantNormals) normals.resize(base, vec::up);
    if (wantUvs) uvs.resize(base, Vec2(0));
    if (wantColors) colors.resize(base, Color::white());
    bool hadVertices = base > 0;
    Vec3 lo = bounds_.center - bounds_.extents, hi = bounds_.center + bounds_.extents;
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(m * Vec4(other.positions[i], 1.f)));
        lo = (hadVertices || i > 0) ? glm::min(lo, positions.back()) : positions.back();
        hi = (hadVertices || i > 0) ? glm::max(hi, positions.back()) : positions.back();
        if (wantNormals) {
            Vec3 n = i < other.normals.size() ? nm * other.normals[i] : vec::up;
            float len = glm::length(n);
            normals.push_back(len > 1e-12f ? n / len : vec::up);
        }
        if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
        if (wantColors) {
            Color c = i < other.colors.size() ? other.colors[i] : Color::white();
            colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
    // A mirroring transform turns the winding inside out; swap to keep fronts outside.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.f;
    std::size_t end = std::min(other.indices.size(), firstIndex + std::min(rangeCount, other.indices.size()));
    for (std::size_t i = firstIndex; i + 2 < end; i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
    // Grow the bounds by what was added: merging a block of props stays linear.
    ++version_;
    if (!positions.empty()) {
        bounds_.center = (lo + hi) * 0.5f;
        bounds_.extents = (hi - lo) * 0.5f;
    }
}

std::size_t Mesh::dropInvalidTriangles() {
    if (cpuReleased_) return 0;  // checked when it was uploaded
    std::size_t n = positions.size(), dropped = 0, out = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
            ++dropped;
            continue;
        }
        std::copy(indices.begin() + std::ptrdiff_t(i), indices.begin() + std::ptrdiff_t(i + 3), indices.begin() + std::ptrdiff_t(out));
        out += 3;
    }
    dropped += (indices.size() % 3) ? 1 : 0;
    indices.resize(out);
    if (dropped) markChanged();
    return dropped;
}

}  // namespace eng
