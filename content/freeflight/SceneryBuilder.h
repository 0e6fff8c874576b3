#pragma once
// The repeated scenery: trees, lamp posts, traffic signals and the props a
// car can knock over, each a scene object on its layer with a shared model.
// Trunks and poles collide through the tile colliders; props keep their own,
// since they come loose.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/SceneryMeshes.h"
#include "content/freeflight/TileColliders.h"

namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildTrees(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, TileColliders& solids);
eng::GameObject* buildStreetLights(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, TileColliders& solids);
eng::GameObject* buildTrafficSignals(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, TileColliders& solids);
eng::GameObject* buildProps(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes);

}  // namespace content
