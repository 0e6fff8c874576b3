#include "content/freeflight/FreeFlightCity.h"

#include "content/freeflight/BuildingBuilder.h"
#include "content/freeflight/CityAtmosphere.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/TileColliders.h"
#include "content/freeflight/PlacesBuilder.h"
#include "content/freeflight/RoadBuilder.h"
#include "content/freeflight/SceneryBuilder.h"
#include "content/freeflight/StreetPosts.h"
#include "content/freeflight/StructureBuilder.h"
#include "content/freeflight/TerrainBuilder.h"
#include "content/freeflight/TileMeshes.h"
#include "content/freeflight/WaterBuilder.h"
#include "engine/scene/GameObject.h"

namespace content {

namespace {
constexpr float kGroundTile = 400.f;   // drawn to the far plane: big tiles, few calls
constexpr float kSceneryTile = 200.f;  // culled at 140..600 m by layer: small enough to drop
// Post triggers are static colliders, which cost per step by their number; a
// car looks up only the posts around it, so a trigger may be large.
constexpr float kPostTile = 800.f;
}  // namespace

void buildFreeFlightCity(const city::CityLayout& city) {
    const CityMaterials materials = makeCityMaterials();
    const SceneryMeshes meshes = makeSceneryMeshes();
    TileMeshes tiles(city.worldHalfSize, kGroundTile, kSceneryTile);
    TileColliders drivable(city.worldHalfSize, kGroundTile), solids(city.worldHalfSize, kSceneryTile);
    StreetPosts posts(city.worldHalfSize, kPostTile, {meshes.streetLight, meshes.lampGlass, materials.plain, materials.lamp});

    buildCityAtmosphere();
    eng::GameObject* terrain = buildTerrain(city, materials);
    RoadSurfaces surfaces(tiles, drivable, materials);
    buildRoads(city, surfaces);
    drivable.flush(terrain, "Road");  // under the terrain object, so tyres read its surface layers
    buildBridges(city, materials, tiles);
    buildTunnel(city, materials, tiles);
    buildWater(city, materials);
    buildBuildings(city, materials, tiles, solids);
    buildTrees(city, materials, meshes, tiles, solids);
    buildStreetLights(city, materials, meshes, tiles, posts);
    buildTrafficSignals(city, materials, meshes, posts);
    buildProps(city, materials, meshes);
    solids.flush(eng::GameObject::Create("SceneryColliders"), "Solids");
    posts.flush(eng::GameObject::Create("StreetPosts"));
    tiles.flush(eng::GameObject::Create("CityMeshes"));
    buildPlaces(city, materials);
}

}  // namespace content
