#pragma once
// The river: a rippling surface from bank to bank, and its water volumes
// (WaterTop) each with the dry pockets (WaterExcept) of the tunnel and the
// bridge decks that reach into it.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"

namespace eng {
class GameObject;
}

namespace content {

inline constexpr int kWaterVolumeLayer = 4;  // hit by nothing that probes the ground (9, 13, 14, 15)

eng::GameObject* buildWater(const city::CityLayout& city, const CityMaterials& materials);

}  // namespace content
