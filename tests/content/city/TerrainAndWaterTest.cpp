#include <gtest/gtest.h>

#include <cmath>

#include "packages/traffic/Polyline.h"
#include "tests/content/city/CityFixture.h"

namespace city {
namespace {

using testing::sharedCity;

TEST(HeightField, SamplesBilinearlyAndClampsOutside) {
    HeightField h;
    h.reset(0, 0, 2, 2, 2, 0, SurfaceLayer::Grass);
    h.vertex(1, 0) = 2;
    h.vertex(1, 1) = 4;
    h.cell(1, 1) = SurfaceLayer::Sand;
    h.cell(0, 1) = SurfaceLayer::Dirt;
    struct Case {
        float x, z, height;
        SurfaceLayer surface;
    };
    const Case cases[] = {
        {0, 0, 0, SurfaceLayer::Grass},    {2, 0, 2, SurfaceLayer::Grass},
        {1, 0, 1, SurfaceLayer::Grass},    {2, 2, 4, SurfaceLayer::Sand},
        {1, 1, 1.5f, SurfaceLayer::Grass}, {3, 3, 1, SurfaceLayer::Sand},
        {3, 1, 1.5f, SurfaceLayer::Grass}, {-50, 0, 0, SurfaceLayer::Grass},  // outside: the edge's value
        {50, 2, 0, SurfaceLayer::Sand},    {50, 50, 0, SurfaceLayer::Sand},
        {std::nanf(""), std::nanf(""), 0, SurfaceLayer::Grass},  // a broken position reads the corner
        {1, 50, 0, SurfaceLayer::Dirt},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(h.height(c.x, c.z), c.height) << c.x << ", " << c.z;
        EXPECT_EQ(h.surfaceAt(c.x, c.z), c.surface) << c.x << ", " << c.z;
    }
}

TEST(Terrain, CoversTheWorldWithFlatGroundUnderEverySurfaceRoad) {
    const CityLayout& c = sharedCity();
    EXPECT_LE(c.terrain.minX(), -c.worldHalfSize);
    EXPECT_GE(c.terrain.minX() + c.terrain.cellSize() * float(c.terrain.cellsX()), c.worldHalfSize);
    EXPECT_LE(c.terrain.cellSize(), 4.f);
    for (int r = 0; r < int(c.roads.roads.size()); ++r) {
        if (c.roads.roads[std::size_t(r)].structure != RoadStructure::Surface) continue;
        auto pts = c.roads.polyline(r);
        auto cum = traffic::cumulativeLengths(pts);
        for (float s = 0; s <= cum.back(); s += 7.f) {
            eng::Vec3 p = traffic::pointAlong(pts, cum, s);
            ASSERT_NEAR(c.terrain.height(p.x, p.z), p.y, 0.05f) << p.x << ", " << p.z;
            ASSERT_EQ(c.terrain.surfaceAt(p.x, p.z), SurfaceLayer::Asphalt) << p.x << ", " << p.z;
        }
    }
}

TEST(Terrain, HasEveryLayerHillsInTheCountryAndAFlatDowntown) {
    const CityLayout& c = sharedCity();
    int counts[kSurfaceLayerCount] = {};
    for (SurfaceLayer s : c.terrain.surfaces()) ++counts[int(s)];
    for (int k = 0; k < kSurfaceLayerCount; ++k) EXPECT_GT(counts[k], 1000) << k;
    float downtownSpread = 0, countryTop = 0;
    for (float x = -500; x <= 500; x += 37)
        for (float z = -500; z <= 500; z += 37) downtownSpread = std::max(downtownSpread, std::abs(c.terrain.height(x, z) - 40.5f));
    for (float x = 1300; x <= 1690; x += 13)
        for (float z = -1690; z <= 1690; z += 13) countryTop = std::max(countryTop, c.terrain.height(x, z));
    EXPECT_LT(downtownSpread, 0.01f);
    EXPECT_GT(countryTop, 50.f);
}

TEST(River, WaterVolumesFollowTheRiverAndBridgesAndTunnelCrossIt) {
    const CityLayout& c = sharedCity();
    const River& r = c.river;
    ASSERT_FALSE(r.volumes.empty());
    for (float x = -1690; x <= 1690; x += 23) {
        eng::Vec3 p{x, r.surfaceHeight - 0.5f, r.centerZ(x)};
        bool inside = false;
        for (const WaterVolume& v : r.volumes) inside = inside || v.box.contains(p);
        EXPECT_TRUE(inside) << x;
        // The terrain really is below the surface there, so a car would sink.
        EXPECT_LT(c.terrain.height(x, r.centerZ(x)), r.surfaceHeight - 2.f) << x;
    }
    for (const Bridge& b : c.roads.bridges) {
        EXPECT_FALSE(r.inWater(b.start.x, b.start.z));
        EXPECT_FALSE(r.inWater(b.end.x, b.end.z));
        EXPECT_LT(b.start.z, r.centerZ(b.start.x));
        EXPECT_GT(b.end.z, r.centerZ(b.end.x));
        EXPECT_GT(b.deckHeight, r.surfaceHeight + 1.f);
        EXPECT_GT(b.span(), 2.f * r.halfWidth);
    }
    const Tunnel& t = c.roads.tunnel;
    ASSERT_GE(t.road, 0);
    EXPECT_EQ(t.portals.size(), 2u);
    float lowest = 1e9f;
    for (const eng::Vec3& p : c.roads.polyline(t.road)) lowest = std::min(lowest, p.y);
    EXPECT_LT(lowest + t.height + 0.5f, r.bedHeight);  // roof under the river bed
    eng::Vec3 underRiver{c.roads.nodes[std::size_t(c.roads.roads[std::size_t(t.road)].from)].position.x, lowest + 1.f, 0};
    underRiver.z = r.centerZ(underRiver.x);
    EXPECT_TRUE(t.waterException.contains(underRiver));
    int volumesWithTunnel = 0;
    for (const WaterVolume& v : r.volumes)
        for (const OrientedBox& e : v.exceptions) volumesWithTunnel += e.center == t.waterException.center;
    EXPECT_GT(volumesWithTunnel, 0);
}

}  // namespace
}  // namespace city
