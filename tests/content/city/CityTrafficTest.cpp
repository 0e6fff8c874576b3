#include <gtest/gtest.h>

#include "content/city/PlacePlanner.h"
#include "packages/traffic/Polyline.h"
#include "packages/traffic/TrafficSpawner.h"
#include "tests/content/city/CityFixture.h"

namespace city {
namespace {

using testing::sharedCity;

TEST(CityTraffic, SpawnedCarsSitOnRoadLanesOutOfSightAndNeverInBuildingsOrWater) {
    const CityLayout& c = sharedCity();
    traffic::SpawnerSettings settings;
    settings.carCount = 30;
    settings.maxSpawnsPerUpdate = 30;
    int checked = 0;
    // From every fifth spawn point, looking along its road, with the camera a little behind.
    for (std::size_t i = 0; i < c.places.spawnPoints.size(); i += 5) {
        const SpawnPoint& sp = c.places.spawnPoints[i];
        traffic::TrafficSpawner spawner(c.lanes, settings, 17 + i);
        float yaw = sp.yawDegrees * eng::kDeg2Rad;
        eng::Vec3 look{std::sin(yaw), 0, std::cos(yaw)};
        traffic::SpawnQuery view;
        view.eye = sp.position - look * 8.f;
        view.viewDirection = look;
        view.halfFieldOfViewDegrees = settings.halfFieldOfViewDegrees;
        for (const auto& e : spawner.update(sp.position, view.eye, look)) {
            ASSERT_EQ(e.kind, traffic::SpawnEventKind::Spawned);
            const eng::Vec3& p = e.place.point;
            auto lane = c.lanes.nearest(p, 0.05f);
            ASSERT_TRUE(lane.has_value());
            EXPECT_FALSE(c.lanes.lane(e.place.lane).isConnector());
            EXPECT_FALSE(insideBuilding(c.scenery, p, 1.f)) << p.x << ", " << p.z;
            EXPECT_FALSE(c.river.inWater(p.x, p.z) && p.y < c.river.surfaceHeight) << p.x << ", " << p.z;
            EXPECT_GE(traffic::horizontalDistance(p, sp.position), settings.spawnMinRange);
            EXPECT_FALSE(traffic::isInView(view, p));
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace city
