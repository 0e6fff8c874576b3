#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

#include "packages/traffic/LaneGraphBuilder.h"
#include "packages/traffic/Polyline.h"
#include "packages/traffic/TrafficSpawner.h"

namespace traffic {
namespace {

// A 6 x 6 grid, 120 m blocks.
LaneGraph grid() {
    RoadGraphInput in;
    const int n = 6;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) in.nodes.push_back({{x * 120.f - 300.f, 0, z * 120.f - 300.f}});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            if (x + 1 < n) in.edges.push_back({z * n + x, z * n + x + 1});
            if (z + 1 < n) in.edges.push_back({z * n + x, (z + 1) * n + x});
        }
    return buildLaneGraph(in);
}

TEST(SpawnPlacement, PlacesOnRoadLanesOutOfSightWithinRangeAndApart) {
    LaneGraph g = grid();
    eng::Random rng(3);
    SpawnQuery q;
    q.center = q.eye = {0, 0, 0};
    q.viewDirection = {0, 0, 1};
    auto places = findSpawnPlaces(g, q, 12, rng);
    ASSERT_EQ(places.size(), 12u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const LanePosition& p = places[i];
        EXPECT_FALSE(g.lane(p.lane).isConnector());
        EXPECT_LT(horizontalDistance(g.pointAt(p.lane, p.along), p.point), 1e-3f);
        float d = horizontalDistance(p.point, q.center);
        EXPECT_GE(d, q.minRange);
        EXPECT_LE(d, q.maxRange);
        EXPECT_FALSE(isInView(q, p.point));
        for (std::size_t j = 0; j < i; ++j) EXPECT_GE(horizontalDistance(p.point, places[j].point), q.minSpacing);
    }
}

TEST(TrafficSpawner, KeepsTheCountRecyclesFarCarsAndRaisesRangeEvents) {
    LaneGraph g = grid();
    TrafficSpawner s(g, {}, 11);
    eng::Vec3 player{0, 0, 0}, look{0, 0, 1};
    int spawned = 0;
    for (int i = 0; i < 10; ++i)
        for (const auto& e : s.update(player, player, look)) spawned += e.kind == SpawnEventKind::Spawned;
    EXPECT_EQ(spawned, 8);
    EXPECT_EQ(s.liveCars().size(), 8u);
    std::vector<int> ids = s.liveCars();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    auto kinds = [&](int id) {
        std::vector<SpawnEventKind> out;
        for (const auto& e : s.update(player, player, look))
            if (e.carId == id) out.push_back(e.kind);
        return out;
    };
    int car = ids[0];
    struct Step {
        float distance;
        std::vector<SpawnEventKind> events;
    };
    const Step steps[] = {
        {25.f, {}},                                   // between near and far: still simple
        {20.f, {SpawnEventKind::EnteredNearRange}},   // exactly the near range counts as near
        {28.f, {}},                                   // hysteresis
        {31.f, {SpawnEventKind::LeftFarRange}},
        {300.f, {SpawnEventKind::Despawned, SpawnEventKind::Spawned}},  // recycled: the same car comes back
    };
    for (const Step& st : steps) {
        s.setCarPosition(car, {st.distance, 0, 0});
        auto got = kinds(car);
        EXPECT_EQ(got, st.events) << st.distance;
    }
    EXPECT_TRUE(s.isLive(car));
    EXPECT_FALSE(s.isNear(car));
    EXPECT_EQ(s.liveCars().size(), 8u);
}

TEST(TrafficSpawner, LoweringTheCountDropsCarsTheCameraCannotSee) {
    LaneGraph g = grid();
    TrafficSpawner s(g, {}, 5);
    eng::Vec3 player{0, 0, 0}, look{0, 0, 1};
    for (int i = 0; i < 10; ++i) s.update(player, player, look);
    s.setCarCount(3);
    s.update(player, player, look);
    EXPECT_EQ(s.liveCars().size(), 3u);
    s.setNearRange(30);
    EXPECT_EQ(s.settings().nearRange, 30.f);
    EXPECT_EQ(s.settings().farRange, 40.f);
}

TEST(TrafficSpawner, NonFinitePositionsAreLoggedAndIgnored) {
    LaneGraph g = grid();
    TrafficSpawner s(g, {}, 5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    eng::Vec3 player{0, 0, 0}, look{0, 0, 1};
    for (int i = 0; i < 10; ++i) s.update(player, player, look);
    int car = s.liveCars().front();
    eng::LogCapture log;
    s.setCarPosition(car, {nan, 0, 0});
    EXPECT_TRUE(s.update({nan, 0, 0}, player, look).empty());
    EXPECT_EQ(log.count("non-finite"), 2);
    EXPECT_TRUE(s.isLive(car));
    EXPECT_EQ(s.liveCars().size(), 8u);
}

}  // namespace
}  // namespace traffic
