#pragma once
// A coarse occupancy grid so new buildings never overlap earlier ones.
#include <vector>

#include "content/city/OrientedBox.h"

namespace city {

class FootprintGrid {
public:
    FootprintGrid(float halfSize, float cellSize);
    bool isFree(const OrientedBox& box, float margin) const;
    void occupy(const OrientedBox& box, float margin);

private:
    template <typename F>
    void forCells(const OrientedBox& box, float margin, F&& f) const;
    float halfSize_, cellSize_;
    int cells_;
    std::vector<char> used_;
};

}  // namespace city
