#pragma once
// Bridges (deck, piers, railings) and the tunnel under the river (walls,
// roof, portals), with their colliders.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/TileMeshes.h"

namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildBridges(const city::CityLayout& city, const CityMaterials& m, TileMeshes& tiles);
eng::GameObject* buildTunnel(const city::CityLayout& city, const CityMaterials& m, TileMeshes& tiles);

}  // namespace content
