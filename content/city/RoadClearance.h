#pragma once
// How far a point is from the nearest road surface (carriageway plus
// sidewalks), answered from a grid of road segments. Everything the city
// places beside a road asks this first, and the tests ask it of buildings.
#include <vector>

#include "content/city/RoadNetwork.h"

namespace city {

class RoadClearance {
public:
    explicit RoadClearance(const RoadNetwork& roads, float cellSize = 40.f);

    // Distance from p to the edge of the nearest road's full width; negative on a road.
    // Looks `searchRadius` around p; farther roads read as searchRadius.
    float clearance(const eng::Vec3& p, float searchRadius = 60.f) const;
    // Same, but for a whole box footprint (tested at its corners, edge midpoints and centre).
    float clearance(const OrientedBox& box, float searchRadius = 60.f) const;
    // Nearest road index and the point on its centre line; -1 when none within searchRadius.
    int nearestRoad(const eng::Vec3& p, float searchRadius, eng::Vec3* onCenterLine = nullptr) const;

private:
    struct Segment {
        eng::Vec3 a, b;
        float halfWidth;
        int road;
    };
    void gather(const eng::Vec3& p, float radius, std::vector<int>& out) const;

    std::vector<Segment> segments_;
    std::vector<std::vector<int>> cells_;
    float cellSize_, minX_ = -2000, minZ_ = -2000;
    int cellsX_ = 0, cellsZ_ = 0;
};

}  // namespace city
