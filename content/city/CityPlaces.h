#pragma once
// Places the game's missions and pickups use, all taken from the road graph
// so they sit on drivable ground.
#include <string>
#include <vector>

#include "content/city/OrientedBox.h"

namespace city {

struct SpawnPoint {
    eng::Vec3 position{};
    float yawDegrees = 0;  // along the lane
};

struct CheckpointNode {
    eng::Vec3 position{};
    std::vector<int> connections;  // indices in the same network, reachable by road from here
};

struct CheckpointNetwork {
    eng::Vec3 center{};
    float zoneSize = 100.f;
    std::vector<CheckpointNode> nodes;
};

struct BonusStarPlace {
    int id = 0;
    eng::Vec3 position{};
};

struct GoToTarget {
    eng::Vec3 position{};
    std::string district;
};

struct ConeCourse {
    OrientedBox area;                  // the open asphalt it is laid on
    SpawnPoint start;
    std::vector<eng::Vec3> cones;
    std::vector<SpawnPoint> checkpoints;  // gates in driving order
};

struct EscortRoute {
    SpawnPoint start;
    std::vector<eng::Vec3> waypoints;  // along lanes, in driving order
};

struct SpeedStraight {
    SpawnPoint start;
    eng::Vec3 end{};
    float length = 0.f;
};

struct CityPlaces {
    std::vector<SpawnPoint> spawnPoints;
    std::vector<CheckpointNetwork> checkpointNetworks;
    std::vector<BonusStarPlace> bonusStars;
    std::vector<GoToTarget> goToTargets;
    std::vector<ConeCourse> coneCourses;
    std::vector<EscortRoute> escortRoutes;
    std::vector<SpeedStraight> speedStraights;
};

}  // namespace city
