#pragma once
// The checkpoint networks a fleeing suspect follows. The city scene lays the
// junction checkpoints out under "ArrestAllContainers" (network n, then its
// "Center", then checkpoint k, in the layout's order); this puts the
// networks' behaviours on them with the connections the layout holds.
//
// A suspect steers straight at its next checkpoint, and the next junction is
// often round a bend or two: so each connection gets checkpoints of its own
// along the road between the two junctions ("Via" objects, one chain per
// direction, on the right-hand side of two-way roads), and the junction
// connects to the chain's first. Doing it again changes nothing.
#include <vector>

#include "engine/core/Math.h"

namespace city {
struct CityLayout;
struct RoadNetwork;
}

namespace content {

// False when the scene has no "ArrestAllContainers" or it does not match the layout.
bool wireArrestCheckpoints(const city::CityLayout& layout);

// The way a car drives from junction `from` to junction `to` along the roads
// (both road-node positions), as points every `spacing` metres, without the
// two ends; empty when no road leads there directly.
std::vector<eng::Vec3> checkpointsBetween(const city::RoadNetwork& roads, const eng::Vec3& from, const eng::Vec3& to,
                                          float spacing);

}  // namespace content
