#pragma once
// Shapes the height field: flat ground for the city, gentle rises in the
// suburbs, hills in the country, roads cut level into everything, the river
// bed with its banks, the tunnel's open cuttings. Then paints the surface
// layers (asphalt, grass, dirt, sand) the cars' tyres read.
#include <cstdint>

#include "content/city/CityPlan.h"
#include "content/city/HeightField.h"
#include "content/city/RoadNetwork.h"
#include "content/city/Scenery.h"

namespace city {

HeightField shapeTerrain(const CityPlan& plan, const RoadNetwork& roads, std::uint64_t seed);

// Parks, plazas and lots change the ground's surface under them.
void paintAreas(HeightField& terrain, const Scenery& scenery);

}  // namespace city
