#include "content/city/FootprintGrid.h"

#include <algorithm>
#include <cmath>

namespace city {

FootprintGrid::FootprintGrid(float halfSize, float cellSize)
    : halfSize_(halfSize), cellSize_(cellSize), cells_(int(2 * halfSize / cellSize) + 1),
      used_(std::size_t(cells_) * cells_, 0) {}

template <typename F>
void FootprintGrid::forCells(const OrientedBox& box, float margin, F&& f) const {
    float r = box.footprintRadius() + margin;
    int i0 = std::clamp(int((box.center.x - r + halfSize_) / cellSize_), 0, cells_ - 1);
    int i1 = std::clamp(int((box.center.x + r + halfSize_) / cellSize_), 0, cells_ - 1);
    int j0 = std::clamp(int((box.center.z - r + halfSize_) / cellSize_), 0, cells_ - 1);
    int j1 = std::clamp(int((box.center.z + r + halfSize_) / cellSize_), 0, cells_ - 1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            eng::Vec3 c{(float(i) + 0.5f) * cellSize_ - halfSize_, 0, (float(j) + 0.5f) * cellSize_ - halfSize_};
            // A cell counts when the box (grown by margin and half a cell) reaches its centre.
            if (box.containsXZ(c, margin + cellSize_ * 0.5f)) f(std::size_t(j) * cells_ + i);
        }
}

bool FootprintGrid::isFree(const OrientedBox& box, float margin) const {
    bool free = true;
    forCells(box, margin, [&](std::size_t k) { free = free && !used_[k]; });
    return free;
}

void FootprintGrid::occupy(const OrientedBox& box, float margin) {
    forCells(box, margin, [&](std::size_t k) { used_[k] = 1; });
}

}  // namespace city
