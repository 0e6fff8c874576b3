#pragma once
// Fills the downtown blocks between the street lines: buildings that grow
// taller toward the centre, parks and a paved plaza, and car parks.
#include "content/city/CityPlan.h"
#include "content/city/RoadClearance.h"
#include "content/city/RoadNetwork.h"
#include "content/city/Scenery.h"
#include "engine/core/Random.h"

namespace city {

void buildDowntown(const CityPlan& plan, const RoadNetwork& roads, const RoadClearance& clearance, eng::Random& random,
                   Scenery& scenery);

// Half the full width (sidewalks included) of the widest road lying on a downtown line.
float lineHalfWidth(const RoadNetwork& roads, bool vertical, float coordinate);

}  // namespace city
