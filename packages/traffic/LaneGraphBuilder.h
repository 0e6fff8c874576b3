#pragma once
// Turns road data into a lane graph: one lane per direction and lane count
// on every edge (right-hand traffic), connectors through every node, turn-
// arounds at dead ends, lights or priorities at junctions. Lanes that could
// trap cars (not strongly connected with the rest) are left out with a log line.
#include "packages/traffic/LaneGraph.h"
#include "packages/traffic/RoadGraphInput.h"

namespace traffic {

struct LaneGraphBuildOptions {
    float turnAroundRadius = 7.f;   // cul-de-sac loop at dead ends
    float junctionMargin = 2.f;     // lanes stop this far beyond the widest road's kerb
};

LaneGraph buildLaneGraph(const RoadGraphInput& roads, const LaneGraphBuildOptions& options = {});

// Lateral offset (to the right of the edge's from->to direction) of lane `index`
// counted from the left; `forward` false gives the offset for the to->from lanes
// measured to the right of their own direction.
float laneOffset(const RoadEdge& edge, bool forward, int index);

// Half the width of the carriageway of an edge (all lanes plus median).
float halfCarriageway(const RoadEdge& edge);

}  // namespace traffic
