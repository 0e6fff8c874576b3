#pragma once
// The repeated scenery: trees, lamp posts, traffic signals and the props a
// car can knock over, each a scene object on its layer with a shared model.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/SceneryMeshes.h"

namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildTrees(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes);
eng::GameObject* buildStreetLights(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes);
eng::GameObject* buildTrafficSignals(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes);
eng::GameObject* buildProps(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes);

}  // namespace content
