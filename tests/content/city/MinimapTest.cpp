#include <gtest/gtest.h>

#include "content/city/MinimapRenderer.h"
#include "tests/content/city/CityFixture.h"

namespace city {
namespace {

using testing::sharedCity;

struct Pixel {
    int r, g, b;
};

Pixel at(const eng::Image& img, const CityLayout& c, float x, float z) {
    eng::Vec2 p = worldToMinimap(c, img.width, x, z);
    const std::uint8_t* px = img.at(int(p.x), int(p.y));
    return {px[0], px[1], px[2]};
}

TEST(Minimap, CoversTheWorldSquareNorthUp) {
    const CityLayout& c = sharedCity();
    struct Case {
        float x, z, px, py;
    };
    const Case cases[] = {
        {-1700, 1700, 0, 0}, {1700, -1700, 1024, 1024}, {0, 0, 512, 512}, {1700, 1700, 1024, 0}, {-850, 0, 256, 512},
    };
    for (const Case& k : cases) {
        eng::Vec2 p = worldToMinimap(c, 1024, k.x, k.z);
        EXPECT_FLOAT_EQ(p.x, k.px);
        EXPECT_FLOAT_EQ(p.y, k.py);
    }
}

TEST(Minimap, ShowsWaterRoadsBuildingsAndCountryside) {
    const CityLayout& c = sharedCity();
    eng::Image img = renderMinimap(c);
    ASSERT_EQ(img.width, 1024);
    ASSERT_EQ(img.height, 1024);
    auto isWater = [](Pixel p) { return p.b > p.r + 60 && p.b > p.g; };
    auto isRoad = [](Pixel p) { return p.r > 225 && p.g > 200; };  // white streets, yellow ring, cream country roads
    auto isGreen = [](Pixel p) { return p.g > p.r + 15 && p.g > p.b + 25; };
    for (float x : {-1500.f, -700.f, 250.f, 1300.f}) {
        Pixel w = at(img, c, x, c.river.centerZ(x));
        EXPECT_TRUE(isWater(w)) << x << ": " << w.r << " " << w.g << " " << w.b;
    }
    // Road pixels along the boulevard and the ring, away from junction corners.
    for (auto [x, z] : {std::pair{0.f, -300.f}, std::pair{-300.f, 0.f}, std::pair{100.f, -680.f}, std::pair{0.f, -1300.f}}) {
        Pixel r = at(img, c, x, z);
        EXPECT_TRUE(isRoad(r)) << x << ", " << z << ": " << r.r << " " << r.g << " " << r.b;
    }
    Pixel country = at(img, c, -1600.f, -700.f);
    EXPECT_TRUE(isGreen(country) || country.r > 150) << country.r << " " << country.g << " " << country.b;
    int grey = 0;
    for (const Building& b : c.scenery.buildings) {
        if (b.use != BuildingUse::Downtown || b.footprint.halfExtents.x < 8.f || b.footprint.halfExtents.z < 8.f) continue;
        Pixel p = at(img, c, b.parts.front().center.x, b.parts.front().center.z);
        grey += !isWater(p) && !isGreen(p) && !isRoad(p);
    }
    EXPECT_GT(grey, 100);
}

}  // namespace
}  // namespace city
