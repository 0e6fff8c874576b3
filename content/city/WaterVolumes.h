#pragma once
// Cuts the river into water volumes: boxes along its course from bed to
// surface, each carrying the exception volumes (tunnel, bridge decks) that
// reach into it.
#include "content/city/CityPlan.h"
#include "content/city/RoadNetwork.h"

namespace city {

void buildWaterVolumes(const CityPlan& plan, const RoadNetwork& roads, River& river);

}  // namespace city
