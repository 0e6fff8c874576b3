#pragma once
// Indexed triangle mesh kept on the CPU; the renderer uploads it lazily (like
// Texture) so headless runs can build and inspect meshes with no GL at all.
// Winding: cross(b - a, c - a) points out of the front face.
// A mesh that never changes again may give up its CPU arrays once uploaded
// (`releaseCpuDataAfterUpload`): counts, bounds and sub-mesh ranges stay, the
// arrays read empty, and an edit or a merge from it afterwards is a bug that
// aborts debug builds (release builds log it and leave the mesh as it is).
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

    // Still right once the CPU arrays were released.
    std::size_t vertexCount() const { return cpuReleased_ ? releasedVertices_ : positions.size(); }
    std::size_t indexCount() const { return cpuReleased_ ? releasedIndices_ : indices.size(); }
    std::size_t triangleCount() const { return indexCount() / 3; }

    // Frees the vertex and index arrays after the next upload (static geometry
    // nothing reads back; collision keeps its own copy). The arrays are final
    // from here on, so their spare capacity goes at once: a mesh out of view
    // may wait long for its upload.
    void releaseCpuDataAfterUpload();
    bool releasesCpuDataAfterUpload() const { return releaseAfterUpload_; }
    // Frees the arrays now, keeping counts, bounds and sub-mesh ranges.
    void releaseCpuData();
    bool cpuDataReleased() const { return cpuReleased_; }

    // Call after editing the arrays: refreshes bounds and schedules an upload.
    void markChanged();
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    // Appends another mesh transformed by `m` (normals by its inverse transpose).
    // With an index range, only those triangles are appended (all vertices still are).
    void append(const Mesh& other, const Mat4& m, const Color& tint = Color::white(), std::size_t firstIndex = 0,
                std::size_t rangeCount = std::size_t(-1));
    // Drops indices that point past the vertex arrays; returns how many triangles were dropped.
    std::size_t dropInvalidTriangles();

    // GPU side, owned by the renderer.
    std::uint32_t gpuVao = 0, gpuVbo = 0, gpuIbo = 0;
    std::uint8_t gpuIndexBytes = 4;  // 2 when the uploaded indices are 16-bit
    std::uint64_t gpuVersion = 0;
    std::uint32_t gpuContext = 0;

private:
    // False when the arrays are gone (a debug build aborts there): `what` needed them.
    bool requireCpuData(const char* what) const;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    bool releaseAfterUpload_ = false, cpuReleased_ = false;
    std::size_t releasedVertices_ = 0, releasedIndices_ = 0;
};

}  // namespace eng
