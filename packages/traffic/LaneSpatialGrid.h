#pragma once
// A uniform grid over the horizontal plane that buckets lane segments, so
// nearest-lane queries touch a handful of segments instead of every lane.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace traffic {

struct Lane;

class LaneSpatialGrid {
public:
    struct SegmentRef {
        int lane;
        int segment;
    };

    void build(const std::vector<Lane>& lanes, float cellSize = 32.f);
    // Segments in the cells overlapping the square of half-side `radius` around p.
    void gather(const eng::Vec3& p, float radius, std::vector<SegmentRef>& out) const;
    bool empty() const { return cells_.empty(); }

private:
    int cellIndex(int cx, int cz) const { return cz * cellsX_ + cx; }
    float cellSize_ = 32.f;
    float minX_ = 0, minZ_ = 0;
    int cellsX_ = 0, cellsZ_ = 0;
    std::vector<std::vector<SegmentRef>> cells_;
};

}  // namespace traffic
