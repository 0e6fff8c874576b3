#pragma once
// Roads as the driver sees them: asphalt with lane marks, junction squares,
// zebra crossings, kerbs and raised sidewalks, car parks and turning loops.
#include "content/city/CityLayout.h"
#include "content/freeflight/RoadSurfaces.h"

namespace content {

void buildRoads(const city::CityLayout& city, RoadSurfaces& surfaces);

}  // namespace content
