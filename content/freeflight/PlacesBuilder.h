#pragma once
// The named places later behaviours look up: "CityCenter", the spawn points,
// the checkpoint networks under "ArrestAllContainers", the bonus-star places,
// the mission places and the boundary object with ManageLimit. Children keep
// the order of the layout's lists, so index k of a list is child k.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"

namespace eng {
class GameObject;
}

namespace content {

void buildPlaces(const city::CityLayout& city, const CityMaterials& m);

}  // namespace content
