#pragma once
// Buildings from their parts: walls one storey per row of the window atlas,
// flat or pitched roofs, roof plant, and a box of collision per part.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/TileColliders.h"
#include "content/freeflight/TileMeshes.h"

namespace content {

void buildBuildings(const city::CityLayout& city, const CityMaterials& materials, TileMeshes& tiles, TileColliders& solids);

}  // namespace content
