#pragma once
// Buildings from their parts: walls one storey per row of the window atlas,
// flat or pitched roofs, roof plant, and a box collider per part.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/TileMeshes.h"

namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildBuildings(const city::CityLayout& city, const CityMaterials& materials, TileMeshes& tiles);

}  // namespace content
