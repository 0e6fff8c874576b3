#include "content/city/HeightField.h"

#include <algorithm>
#include <cmath>

namespace city {

void HeightField::reset(float minX, float minZ, float cellSize, int cellsX, int cellsZ, float height,
                        SurfaceLayer surface) {
    minX_ = minX, minZ_ = minZ, cellSize_ = cellSize;
    cellsX_ = std::max(1, cellsX), cellsZ_ = std::max(1, cellsZ);
    heights_.assign(std::size_t(cellsX_ + 1) * (cellsZ_ + 1), height);
    surface_.assign(std::size_t(cellsX_) * cellsZ_, surface);
}

float HeightField::height(float x, float z) const {
    if (heights_.empty()) return 0.f;
    if (!std::isfinite(x)) x = minX_;  // a broken position reads the corner rather than garbage
    if (!std::isfinite(z)) z = minZ_;
    float fx = std::clamp((x - minX_) / cellSize_, 0.f, float(cellsX_));
    float fz = std::clamp((z - minZ_) / cellSize_, 0.f, float(cellsZ_));
    int i = std::min(int(fx), cellsX_ - 1), j = std::min(int(fz), cellsZ_ - 1);
    float tx = fx - float(i), tz = fz - float(j);
    float a = vertex(i, j) + (vertex(i + 1, j) - vertex(i, j)) * tx;
    float b = vertex(i, j + 1) + (vertex(i + 1, j + 1) - vertex(i, j + 1)) * tx;
    return a + (b - a) * tz;
}

eng::Vec3 HeightField::normal(float x, float z) const {
    float e = cellSize_;
    float dx = height(x + e, z) - height(x - e, z);
    float dz = height(x, z + e) - height(x, z - e);
    return glm::normalize(eng::Vec3{-dx, 2.f * e, -dz});
}

SurfaceLayer HeightField::surfaceAt(float x, float z) const {
    if (surface_.empty()) return SurfaceLayer::Grass;
    if (!std::isfinite(x)) x = minX_;
    if (!std::isfinite(z)) z = minZ_;
    // Clamped: positions outside the map read the edge cell.
    int i = std::clamp(int(std::floor((x - minX_) / cellSize_)), 0, cellsX_ - 1);
    int j = std::clamp(int(std::floor((z - minZ_) / cellSize_)), 0, cellsZ_ - 1);
    return cell(i, j);
}

}  // namespace city
