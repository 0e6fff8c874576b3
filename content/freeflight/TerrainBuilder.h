#pragma once
// The ground: the height field drawn and collided in tiles, coloured by its
// surface layers, with the splat map the cars' tyres read.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"

namespace eng {
class GameObject;
}

namespace content {

inline constexpr int kTerrainStep = 2;  // height-field cells per drawn cell: 8 m, the cost/shape balance

eng::GameObject* buildTerrain(const city::CityLayout& city, const CityMaterials& materials);

// Colour of a surface layer on the ground (also used by the road builder's verges).
eng::Color surfaceColor(city::SurfaceLayer layer);

}  // namespace content
