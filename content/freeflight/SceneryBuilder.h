#pragma once
// The repeated scenery: trees and lamp posts baked into the tiles of their
// layer, traffic signals and the props a car can knock over as scene objects
// with shared models. Trunks collide through the tile colliders; lamp and
// signal posts come loose when hit (StreetPosts); props keep their own
// colliders, since they come loose too.
#include "content/city/CityLayout.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/SceneryMeshes.h"
#include "content/freeflight/StreetPosts.h"
#include "content/freeflight/TileColliders.h"
#include "content/freeflight/TileMeshes.h"

namespace eng {
class GameObject;
}

namespace content {

void buildTrees(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, TileMeshes& tiles, TileColliders& solids);
void buildStreetLights(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, TileMeshes& tiles, StreetPosts& posts);
eng::GameObject* buildTrafficSignals(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, StreetPosts& posts);
eng::GameObject* buildProps(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes);

}  // namespace content
