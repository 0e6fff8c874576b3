#pragma once
// Lays out the street plan: the downtown grid with its avenues, boulevards
// and one-way streets, the ring road, the suburban grid, the country roads
// and loop, the bridges over the river and the tunnel under it.
#include "content/city/CityPlan.h"
#include "content/city/RoadNetwork.h"

namespace city {

RoadNetwork planRoads(const CityPlan& plan);

}  // namespace city
