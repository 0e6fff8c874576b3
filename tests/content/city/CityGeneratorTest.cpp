#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/city/PlacePlanner.h"
#include "content/city/RoadClearance.h"
#include "packages/traffic/LaneConnectivity.h"
#include "packages/traffic/Polyline.h"
#include "tests/content/city/CityFixture.h"

namespace city {
namespace {

using testing::sharedCity;

TEST(CityGenerator, SameSeedGivesTheSameCityAndAnotherSeedAnotherOne) {
    const CityLayout& a = sharedCity();
    CityLayout b = generateCity(testing::kSeed);
    ASSERT_EQ(a.roads.roads.size(), b.roads.roads.size());
    ASSERT_EQ(a.scenery.buildings.size(), b.scenery.buildings.size());
    for (std::size_t i = 0; i < a.scenery.buildings.size(); ++i) {
        const Building &x = a.scenery.buildings[i], &y = b.scenery.buildings[i];
        ASSERT_EQ(x.parts.size(), y.parts.size());
        EXPECT_EQ(x.footprint.center, y.footprint.center);
        EXPECT_EQ(x.height, y.height);
    }
    EXPECT_EQ(a.terrain.heights(), b.terrain.heights());
    EXPECT_EQ(a.terrain.surfaces(), b.terrain.surfaces());
    EXPECT_EQ(a.lanes.laneCount(), b.lanes.laneCount());
    ASSERT_EQ(a.places.spawnPoints.size(), b.places.spawnPoints.size());
    for (std::size_t i = 0; i < a.places.spawnPoints.size(); ++i)
        EXPECT_EQ(a.places.spawnPoints[i].position, b.places.spawnPoints[i].position);

    // Another seed moves the river and refills the blocks; the city's guarantees still hold.
    CityLayout other = generateCity(testing::kSeed + 1);
    EXPECT_NE(a.terrain.heights(), other.terrain.heights());
    EXPECT_NE(a.river.phase, other.river.phase);
    EXPECT_TRUE(traffic::isStronglyConnected(other.lanes));
    EXPECT_GE(other.places.spawnPoints.size(), 40u);
    EXPECT_EQ(other.places.bonusStars.size(), 10u);
    RoadClearance clearance(other.roads);
    for (const Building& bld : other.scenery.buildings)
        for (const OrientedBox& p : bld.parts) ASSERT_GE(clearance.clearance(p), 0.f) << p.center.x << ", " << p.center.z;
}

TEST(CityGenerator, DefaultStartRestsJustAboveARoad) {
    const CityLayout& c = sharedCity();
    const eng::Vec3 start = c.defaultStart;
    float ground = c.terrain.height(start.x, start.z);
    EXPECT_LT(ground, start.y);
    EXPECT_GT(ground, start.y - 0.8f);
    EXPECT_EQ(c.terrain.surfaceAt(start.x, start.z), SurfaceLayer::Asphalt);
    RoadClearance clearance(c.roads);
    EXPECT_LT(clearance.clearance(start), 0.f);
    ASSERT_FALSE(c.places.spawnPoints.empty());
    // The first spawn point is the one the car is moved to from its default position.
    EXPECT_LT(traffic::horizontalDistance(c.places.spawnPoints.front().position, start), 5.f);
}

TEST(CityGenerator, CityCentreAndWorldFrame) {
    const CityLayout& c = sharedCity();
    EXPECT_EQ(c.worldHalfSize, 1700.f);
    EXPECT_EQ(c.boundaryHalfSize, 1250.f);
    EXPECT_EQ(c.cityRadius, 860.f);
    EXPECT_FLOAT_EQ(c.cityCenter.y, c.terrain.height(c.cityCenter.x, c.cityCenter.z));
    EXPECT_EQ(c.scenery.boundary.halfExtents.x, 1250.f);
    for (const CityRoadNode& n : c.roads.nodes) {
        EXPECT_LE(std::abs(n.position.x), c.worldHalfSize);
        EXPECT_LE(std::abs(n.position.z), c.worldHalfSize);
    }
}

TEST(CityGenerator, RoadNetworkHasTheRoadKindsTheCityNeeds) {
    const CityLayout& c = sharedCity();
    std::set<RoadKind> kinds;
    int oneWay = 0, lights = 0, deadEnds = 0;
    for (const CityRoad& r : c.roads.roads) kinds.insert(r.kind), oneWay += r.oneWay();
    for (const CityRoadNode& n : c.roads.nodes) lights += n.trafficLights, deadEnds += n.degree == 1;
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_GT(oneWay, 10);
    EXPECT_GT(lights, 20);
    EXPECT_GE(deadEnds, 4);
    EXPECT_GE(c.roads.bridges.size(), 4u);
    EXPECT_GE(c.roads.tunnel.road, 0);
}

TEST(CityGenerator, LaneGraphIsStronglyConnectedWithNoDeadEnds) {
    const CityLayout& c = sharedCity();
    EXPECT_TRUE(traffic::isStronglyConnected(c.lanes));
    int turnArounds = 0;
    for (const traffic::Lane& l : c.lanes.lanes()) {
        EXPECT_FALSE(l.next.empty());
        turnArounds += l.turn == traffic::TurnKind::TurnAround;
    }
    EXPECT_GE(turnArounds, 4);  // every dead end turns cars round
    // Every road edge got its lanes (none was dropped as unreachable).
    std::vector<int> lanesPerRoad(c.roads.roads.size(), 0);
    for (const traffic::Lane& l : c.lanes.lanes())
        if (l.edge >= 0) ++lanesPerRoad[std::size_t(l.edge)];
    for (std::size_t r = 0; r < c.roads.roads.size(); ++r)
        EXPECT_EQ(lanesPerRoad[r], c.roads.roads[r].lanesForward + c.roads.roads[r].lanesBackward) << r;
}

TEST(CityGenerator, NoBuildingStandsOnARoadOrInTheRiver) {
    const CityLayout& c = sharedCity();
    RoadClearance clearance(c.roads);
    ASSERT_GT(c.scenery.buildings.size(), 500u);
    for (const Building& b : c.scenery.buildings) {
        ASSERT_FALSE(b.parts.empty());
        for (const OrientedBox& p : b.parts) {
            EXPECT_GE(clearance.clearance(p), 0.f) << p.center.x << ", " << p.center.z;
            EXPECT_FALSE(c.river.inRiverZone(p.center.x, p.center.z)) << p.center.x << ", " << p.center.z;
        }
        EXPECT_TRUE(b.layer == SceneryLayer::Medium || b.layer == SceneryLayer::Large);
        // Roof plant stands on the top part and inside its outline.
        for (const OrientedBox& u : b.roofUnits) {
            const OrientedBox& top = b.parts.back();
            EXPECT_NEAR(u.center.y - u.halfExtents.y, top.center.y + top.halfExtents.y, 1e-3f);
            EXPECT_TRUE(top.containsXZ(u.center));
        }
    }
}

TEST(CityGenerator, TreesLightsAndPropsStayOutOfBuildingsAndWater) {
    const CityLayout& c = sharedCity();
    RoadClearance clearance(c.roads);
    for (const Tree& t : c.scenery.trees) {
        EXPECT_FALSE(insideBuilding(c.scenery, t.position, 0.5f)) << t.position.x << ", " << t.position.z;
        EXPECT_FALSE(c.river.inWater(t.position.x, t.position.z));
        // Only street trees (small scenery) may stand in a road's width: on its sidewalk or median.
        if (t.layer == SceneryLayer::Medium) {
            EXPECT_GE(clearance.clearance(t.position), 0.f);
        }
    }
    for (const StreetLight& l : c.scenery.streetLights) EXPECT_FALSE(insideBuilding(c.scenery, l.position, 0.f));
    for (const Prop& p : c.scenery.props) EXPECT_FALSE(insideBuilding(c.scenery, p.position, 0.f));
}

TEST(CityGenerator, BuildingsVaryInShapeHeightAndFinish) {
    const CityLayout& c = sharedCity();
    std::set<BuildingShape> shapes;
    std::set<WindowStyle> windows;
    float lowest = 1e9f, highest = 0;
    for (const Building& b : c.scenery.buildings) {
        shapes.insert(b.shape), windows.insert(b.windows);
        lowest = std::min(lowest, b.height), highest = std::max(highest, b.height);
    }
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_EQ(windows.size(), 4u);
    EXPECT_LT(lowest, 8.f);
    EXPECT_GT(highest, 80.f);
}

TEST(CityGenerator, SceneryItemsSitOnTheirLayers) {
    const Scenery& s = sharedCity().scenery;
    ASSERT_FALSE(s.props.empty());
    ASSERT_FALSE(s.streetLights.empty());
    ASSERT_FALSE(s.trafficLights.empty());
    for (const Prop& p : s.props) {
        EXPECT_EQ(p.layer, SceneryLayer::Small);
        EXPECT_GT(p.mass, 0.f);
    }
    for (const StreetLight& l : s.streetLights) EXPECT_EQ(l.layer, SceneryLayer::Small);
    for (const Sidewalk& w : s.sidewalks) EXPECT_EQ(w.layer, SceneryLayer::Ground);
    for (const Lot& l : s.lots) EXPECT_EQ(l.layer, SceneryLayer::Ground);
    for (const Tree& t : s.trees) EXPECT_TRUE(t.layer == SceneryLayer::Small || t.layer == SceneryLayer::Medium);
    ASSERT_FALSE(s.crosswalks.empty());
    for (const Crosswalk& cw : s.crosswalks) EXPECT_EQ(cw.layer, SceneryLayer::Ground);
    EXPECT_EQ(layerIndex(SceneryLayer::Ground), 9);
    EXPECT_EQ(layerIndex(SceneryLayer::Large), 15);
}

}  // namespace
}  // namespace city
