#pragma once
// Turns a plot and a few choices into a building: its solid parts, colours
// and window style. Downtown blocks and suburban streets both come here.
#include "content/city/Scenery.h"
#include "engine/core/Random.h"

namespace city {

// A downtown building filling `plot` (ground at plot.center.y) up to about `height`.
Building makeDowntownBuilding(const OrientedBox& plot, float height, eng::Random& random);

// A one- or two-storey house with a pitched roof, front facing the plot's +z.
Building makeHouse(const OrientedBox& plot, eng::Random& random);

// A barn or farmhouse for the open country.
Building makeFarmBuilding(const OrientedBox& plot, bool barn, eng::Random& random);

}  // namespace city
