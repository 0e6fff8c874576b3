#pragma once
// Indexed triangle mesh kept on the CPU; the renderer uploads it lazily (like
// Texture) so headless runs can build and inspect meshes with no GL at all.
// Winding: cross(b - a, c - a) points out of the front face.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half size
    float radius() const { return glm::length(extents); }
};

class Mesh {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   // empty: computed by recalculateNormals()
    std::vector<Vec2> uvs;       // empty: all (0, 0)
    std::vector<Color> colors;   // empty: all white
    std::vector<std::uint32_t> indices;
    // Index ranges drawn with a renderer's material of the same number; empty: one range of everything.
    struct SubMesh { std::uint32_t firstIndex = 0, indexCount = 0; };
    std::vector<SubMesh> submeshes;

    static std::shared_ptr<Mesh> create() { return std::make_shared<Mesh>(); }
    ~Mesh();

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Call after editing the arrays: refreshes bounds and schedules an upload.
    void markChanged();
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    // Appends another mesh transformed by `m` (normals by its inverse transpose).
    // With an index range, only those triangles are appended (all vertices still are).
    void append(const Mesh& other, const Mat4& m, const Color& tint = Color::white(), std::size_t firstIndex = 0,
                std::size_t indexCount = std::size_t(-1));
    // Drops indices that point past the vertex arrays; returns how many triangles were dropped.
    std::size_t dropInvalidTriangles();

    // GPU side, owned by the renderer.
    std::uint32_t gpuVao = 0, gpuVbo = 0, gpuIbo = 0;
    std::uint64_t gpuVersion = 0;
    std::uint32_t gpuContext = 0;

private:
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace eng
