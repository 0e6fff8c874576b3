#include "packages/traffic/LaneSpatialGrid.h"

#include <algorithm>
#include <cmath>

#include "packages/traffic/Lane.h"

namespace traffic {

void LaneSpatialGrid::build(const std::vector<Lane>& lanes, float cellSize) {
    cells_.clear();
    cellSize_ = cellSize;
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    for (const Lane& l : lanes)
        for (const eng::Vec3& p : l.points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    if (minX > maxX) return;
    minX_ = minX, minZ_ = minZ;
    cellsX_ = int((maxX - minX) / cellSize_) + 1;
    cellsZ_ = int((maxZ - minZ) / cellSize_) + 1;
    cells_.assign(std::size_t(cellsX_) * cellsZ_, {});
    for (int li = 0; li < int(lanes.size()); ++li) {
        const auto& pts = lanes[li].points;
        for (int s = 0; s + 1 < int(pts.size()); ++s) {
            int x0 = int((std::min(pts[s].x, pts[s + 1].x) - minX_) / cellSize_);
            int x1 = int((std::max(pts[s].x, pts[s + 1].x) - minX_) / cellSize_);
            int z0 = int((std::min(pts[s].z, pts[s + 1].z) - minZ_) / cellSize_);
            int z1 = int((std::max(pts[s].z, pts[s + 1].z) - minZ_) / cellSize_);
            for (int cz = z0; cz <= z1; ++cz)
                for (int cx = x0; cx <= x1; ++cx) cells_[std::size_t(cellIndex(cx, cz))].push_back({li, s});
        }
    }
}

void LaneSpatialGrid::gather(const eng::Vec3& p, float radius, std::vector<SegmentRef>& out) const {
    out.clear();
    if (cells_.empty() || !std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(radius)) return;
    int x0 = std::max(0, int(std::floor((p.x - radius - minX_) / cellSize_)));
    int x1 = std::min(cellsX_ - 1, int(std::floor((p.x + radius - minX_) / cellSize_)));
    int z0 = std::max(0, int(std::floor((p.z - radius - minZ_) / cellSize_)));
    int z1 = std::min(cellsZ_ - 1, int(std::floor((p.z + radius - minZ_) / cellSize_)));
    for (int cz = z0; cz <= z1; ++cz)
        for (int cx = x0; cx <= x1; ++cx) {
            const auto& cell = cells_[std::size_t(cellIndex(cx, cz))];
            out.insert(out.end(), cell.begin(), cell.end());
        }
}

}  // namespace traffic
