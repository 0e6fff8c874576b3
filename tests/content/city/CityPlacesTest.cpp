#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/city/PlacePlanner.h"
#include "content/city/RoadClearance.h"
#include "packages/traffic/Polyline.h"
#include "tests/content/city/CityFixture.h"

namespace city {
namespace {

using testing::sharedCity;

TEST(CityPlaces, SpawnPointsLieOnLanesAlongTheirDirectionAwayFromBuildingsAndWater) {
    const CityLayout& c = sharedCity();
    const auto& spawns = c.places.spawnPoints;
    ASSERT_GE(spawns.size(), 40u);
    int downtown = 0, outside = 0;
    for (const SpawnPoint& s : spawns) {
        auto lane = c.lanes.nearest(s.position, 0.5f, true);
        ASSERT_TRUE(lane.has_value()) << s.position.x << ", " << s.position.z;
        float yaw = std::atan2(lane->direction.x, lane->direction.z) * eng::kRad2Deg;
        EXPECT_NEAR(std::abs(eng::deltaAngle(yaw, s.yawDegrees)), 0.f, 1.f);
        EXPECT_FALSE(insideBuilding(c.scenery, s.position, 0.f));
        EXPECT_FALSE(c.river.inRiverZone(s.position.x, s.position.z));
        float ground = c.terrain.height(s.position.x, s.position.z);
        EXPECT_GT(s.position.y, ground);
        EXPECT_LT(s.position.y, ground + 1.f);
        (std::abs(s.position.x) < 680 && std::abs(s.position.z) < 680 ? downtown : outside)++;
    }
    EXPECT_GE(downtown, 20);
    EXPECT_GE(outside, 15);
}

TEST(CityPlaces, CheckpointNetworksConnectJunctionsAlongRoads) {
    const CityLayout& c = sharedCity();
    const auto& nets = c.places.checkpointNetworks;
    ASSERT_GE(nets.size(), 4u);
    RoadClearance clearance(c.roads);
    for (const CheckpointNetwork& n : nets) {
        ASSERT_GE(n.nodes.size(), 3u);
        float farthest = 0;
        for (std::size_t i = 0; i < n.nodes.size(); ++i) {
            const CheckpointNode& node = n.nodes[i];
            EXPECT_LT(clearance.clearance(node.position), 0.f);
            ASSERT_FALSE(node.connections.empty());
            for (int k : node.connections) {
                ASSERT_GE(k, 0);
                ASSERT_LT(k, int(n.nodes.size()));
                EXPECT_NE(k, int(i));
                float d = traffic::horizontalDistance(node.position, n.nodes[std::size_t(k)].position);
                EXPECT_LT(d, 420.f);
                // Checkpoints are joined along a street line, never across a block.
                const eng::Vec3 &a = node.position, &b = n.nodes[std::size_t(k)].position;
                bool straight = std::abs(a.x - b.x) < 0.5f || std::abs(a.z - b.z) < 0.5f;
                bool ringCorner = std::abs(std::abs(a.x) - std::abs(b.x)) > 1.f && std::abs(std::abs(a.z) - std::abs(b.z)) > 1.f;
                EXPECT_TRUE(straight || ringCorner);
            }
            farthest = std::max(farthest, traffic::horizontalDistance(node.position, n.center));
        }
        EXPECT_LT(farthest, 1200.f);
    }
}

TEST(CityPlaces, TenBonusStarsOnDryOrTunnelGround) {
    const CityLayout& c = sharedCity();
    const auto& stars = c.places.bonusStars;
    ASSERT_EQ(stars.size(), 10u);
    std::set<int> ids;
    for (const BonusStarPlace& s : stars) {
        ids.insert(s.id);
        bool wet = c.river.inWater(s.position.x, s.position.z) && s.position.y < c.river.surfaceHeight + 2.f;
        bool inTunnel = c.roads.tunnel.waterException.contains(s.position);
        EXPECT_TRUE(!wet || inTunnel) << s.id;
        EXPECT_LE(std::abs(s.position.x), c.worldHalfSize);
        EXPECT_LE(std::abs(s.position.z), c.worldHalfSize);
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(CityPlaces, MissionSitesAreDrivable) {
    const CityLayout& c = sharedCity();
    const CityPlaces& p = c.places;
    RoadClearance clearance(c.roads);
    ASSERT_GE(p.goToTargets.size(), 10u);
    for (const GoToTarget& g : p.goToTargets) {
        EXPECT_LT(clearance.clearance(g.position), 0.f);
        EXPECT_FALSE(g.district.empty());
    }
    ASSERT_GE(p.coneCourses.size(), 2u);
    for (const ConeCourse& course : p.coneCourses) {
        ASSERT_GE(course.cones.size(), 4u);
        ASSERT_FALSE(course.checkpoints.empty());
        EXPECT_TRUE(course.area.containsXZ(course.start.position));
        for (const eng::Vec3& cone : course.cones) {
            EXPECT_TRUE(course.area.containsXZ(cone));
            EXPECT_EQ(c.terrain.surfaceAt(cone.x, cone.z), SurfaceLayer::Asphalt);
            EXPECT_FALSE(insideBuilding(c.scenery, cone, 1.f));
        }
    }
    ASSERT_GE(p.escortRoutes.size(), 3u);
    for (const EscortRoute& r : p.escortRoutes) {
        ASSERT_GT(r.waypoints.size(), 50u);
        for (std::size_t i = 0; i < r.waypoints.size(); ++i) {
            EXPECT_TRUE(c.lanes.nearest(r.waypoints[i], 0.5f).has_value());
            if (i) {
                EXPECT_LT(traffic::horizontalDistance(r.waypoints[i - 1], r.waypoints[i]), 25.f);
            }
        }
    }
    ASSERT_GE(p.speedStraights.size(), 3u);
    for (const SpeedStraight& s : p.speedStraights) EXPECT_GT(s.length, 350.f);
}

}  // namespace
}  // namespace city
