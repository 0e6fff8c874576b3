#pragma once
// The terrain: heights on a square grid of vertices, and per cell the surface
// layer that dominates it (what tyres roll on). Outside the grid both answer
// with the value at the nearest edge.
#include <cstdint>
#include <vector>

#include "content/city/SceneryLayer.h"
#include "engine/core/Math.h"

namespace city {

enum class SurfaceLayer : std::uint8_t { Asphalt = 0, Grass = 1, Dirt = 2, Sand = 3 };
inline constexpr int kSurfaceLayerCount = 4;

class HeightField {
public:
    void reset(float minX, float minZ, float cellSize, int cellsX, int cellsZ, float height, SurfaceLayer surface);

    // Bilinear between the four vertices around (x, z).
    float height(float x, float z) const;
    eng::Vec3 normal(float x, float z) const;
    SurfaceLayer surfaceAt(float x, float z) const;
    int surfaceIndexAt(float x, float z) const { return int(surfaceAt(x, z)); }

    int cellsX() const { return cellsX_; }
    int cellsZ() const { return cellsZ_; }
    float cellSize() const { return cellSize_; }
    float minX() const { return minX_; }
    float minZ() const { return minZ_; }
    // Vertex (i, j) sits at (minX + i * cellSize, minZ + j * cellSize); i in 0..cellsX.
    float vertex(int i, int j) const { return heights_[std::size_t(j) * (cellsX_ + 1) + i]; }
    float& vertex(int i, int j) { return heights_[std::size_t(j) * (cellsX_ + 1) + i]; }
    SurfaceLayer cell(int i, int j) const { return surface_[std::size_t(j) * cellsX_ + i]; }
    SurfaceLayer& cell(int i, int j) { return surface_[std::size_t(j) * cellsX_ + i]; }
    eng::Vec3 vertexPosition(int i, int j) const {
        return {minX_ + float(i) * cellSize_, vertex(i, j), minZ_ + float(j) * cellSize_};
    }
    const std::vector<float>& heights() const { return heights_; }
    const std::vector<SurfaceLayer>& surfaces() const { return surface_; }
    static constexpr SceneryLayer layer = SceneryLayer::Ground;

private:
    float minX_ = 0, minZ_ = 0, cellSize_ = 1;
    int cellsX_ = 0, cellsZ_ = 0;
    std::vector<float> heights_;
    std::vector<SurfaceLayer> surface_;
};

}  // namespace city
