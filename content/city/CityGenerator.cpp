#include <cmath>

#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"
#include "content/city/DowntownBuilder.h"
#include "content/city/PlacePlanner.h"
#include "content/city/RoadClearance.h"
#include "content/city/RoadPlanner.h"
#include "content/city/StreetFurniture.h"
#include "content/city/SuburbBuilder.h"
#include "content/city/TerrainShaper.h"
#include "content/city/WaterVolumes.h"
#include "packages/traffic/LaneGraphBuilder.h"

namespace city {

namespace {

// The open training ground in the south-western suburbs, between two streets.
Lot trainingGround(const CityPlan& plan) {
    Lot l;
    l.area.center = {-680.f, plan.groundLevel, -960.f};
    l.area.halfExtents = {70.f, 0.1f, 45.f};
    l.markings = false;
    return l;
}

}  // namespace

CityLayout generateCity(std::uint64_t seed) {
    CityLayout city;
    CityPlan plan = makeCityPlan(seed);
    city.seed = seed;
    city.worldHalfSize = plan.worldHalfSize;
    city.boundaryHalfSize = plan.boundaryHalfSize;
    city.cityRadius = plan.cityRadius;
    city.cityCenter = {0.f, plan.groundLevel, 0.f};

    city.roads = planRoads(plan);
    city.lanes = traffic::buildLaneGraph(city.roads.toGraphInput());
    city.river = plan.river;
    buildWaterVolumes(plan, city.roads, city.river);
    city.terrain = shapeTerrain(plan, city.roads, seed);

    RoadClearance clearance(city.roads);
    eng::Random blocks(seed ^ 0x426C6F63ull), streets(seed ^ 0x53747265ull), suburbs(seed ^ 0x53756275ull);
    Scenery& s = city.scenery;
    buildDowntown(plan, city.roads, clearance, blocks, s);
    s.lots.push_back(trainingGround(plan));
    buildSuburbs(plan, city.roads, clearance, city.terrain, suburbs, s);
    plantCountryside(plan, clearance, city.terrain, seed, s);
    furnishStreets(plan, city.roads, city.terrain, streets, s);
    placeTrafficLightPosts(city.lanes, s);
    paintAreas(city.terrain, s);
    s.boundary.center = {0.f, plan.groundLevel, 0.f};
    s.boundary.halfExtents = {plan.boundaryHalfSize, 30.f, plan.boundaryHalfSize};

    planPlaces(plan, city);
    return city;
}

}  // namespace city
