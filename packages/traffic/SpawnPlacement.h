#pragma once
// Where a new traffic car may appear: on a road lane (never inside a
// junction), within a distance band around the player, outside the camera's
// view so nobody sees it pop in, and clear of other cars.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "packages/traffic/LaneGraph.h"

namespace traffic {

struct SpawnQuery {
    eng::Vec3 center{};          // distances are measured from here (the player)
    eng::Vec3 eye{};             // the camera
    eng::Vec3 viewDirection{0, 0, 1};
    float minRange = 80.f;
    float maxRange = 200.f;
    float halfFieldOfViewDegrees = 70.f;  // wider than the lens, so cars appear well outside the frame
    float minSpacing = 18.f;
    float endClearance = 10.f;   // keep off the last and first metres of a lane (queues, junction mouths)
    std::span<const eng::Vec3> occupied;
};

bool isInView(const SpawnQuery& query, const eng::Vec3& p);

// Storage a caller keeps between searches, so a search in steady state allocates nothing.
struct SpawnScratch {
    std::vector<LaneSpatialGrid::SegmentRef> refs;
    std::vector<LanePosition> candidates;
    std::vector<eng::Vec3> taken;  // occupied and chosen points, sorted by x
};

// Up to `wanted` places, in random order, each at least minSpacing from the
// occupied points and from each other, into `out` (cleared first).
void findSpawnPlaces(const LaneGraph& graph, const SpawnQuery& query, int wanted, eng::Random& random,
                     SpawnScratch& scratch, std::vector<LanePosition>& out);
std::vector<LanePosition> findSpawnPlaces(const LaneGraph& graph, const SpawnQuery& query, int wanted,
                                          eng::Random& random);

}  // namespace traffic
