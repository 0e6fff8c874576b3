#pragma once
// The city scene's world, built from the generated layout: ground, roads,
// water, bridges, the tunnel, buildings, scenery, named places and the
// quality objects. Call it inside the "FreeFlight" build, after "StartUp".
#include "content/city/CityLayout.h"

namespace content {

void buildFreeFlightCity(const city::CityLayout& city);

}  // namespace content
