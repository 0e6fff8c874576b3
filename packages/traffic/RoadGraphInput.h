#pragma once
// What a road network hands the traffic package: nodes where roads meet and
// edges between them. The package turns this into driveable lanes; it never
// sees buildings, terrain or anything else about the world.
#include <vector>

#include "engine/core/Math.h"

namespace traffic {

struct RoadNode {
    eng::Vec3 position{};
    bool trafficLights = false;  // only meaningful where three or more edges meet
};

struct RoadEdge {
    int from = 0;
    int to = 0;
    std::vector<eng::Vec3> shape;  // interior points from `from` to `to`; empty for a straight edge
    int lanesForward = 1;          // lanes driving from -> to
    int lanesBackward = 1;         // lanes driving to -> from; 0 makes the edge one-way
    float laneWidth = 3.5f;
    float medianWidth = 0.f;       // gap between the two directions
    float speedLimit = 13.9f;      // m/s
    int priority = 0;              // higher wins at junctions without lights
};

struct RoadGraphInput {
    std::vector<RoadNode> nodes;
    std::vector<RoadEdge> edges;
};

}  // namespace traffic
