// Materials, renderer-owned instances, named slots and fog.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"

using namespace eng;

TEST(MaterialInstances, MaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    Runtime rt;
    auto shared = Material::create("Paint");
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(MeshBuilder::box(), shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(MeshBuilder::box(), shared);
    Material* own = a->material();
    own->color = Color::red();
    EXPECT_EQ(a->material(), own);  // the same instance each time
    EXPECT_EQ(a->sharedMaterial().get(), own);
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(b->sharedMaterial(), shared);
    a->setSharedMaterial(shared);
    EXPECT_NE(a->material(), shared.get());  // a new copy after re-sharing
}

TEST(MaterialSlots, NamedSlotsReachTheirFieldsAndUnknownNamesAreReported) {
    Material m;
    auto tex = Texture::fromImage(Image(2, 2, 4));
    m.setTexture("_MainTex", tex);
    m.setCubeMap("_Cube", CubeMap::gradient(4, Color::white(), Color::black(), Color::black()));
    m.setColor("_Color", Color::red());
    m.setColor("_EmissionColor", {0, 1, 0, 1});
    m.setTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_EQ(m.mainTexture, tex);
    EXPECT_EQ(m.texture("_MainTex"), tex);
    ASSERT_TRUE(m.reflection);
    EXPECT_TRUE(m.reflection->valid());
    EXPECT_EQ(m.color, Color::red());
    EXPECT_EQ(m.getColor("_EmissionColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(m.mainTextureOffset(), Vec2(0.25f, 0.5f));
    EXPECT_EQ(m.textureOffset("_Other"), Vec2(0));
    EXPECT_EQ(m.textureScale("_MainTex"), Vec2(1));

    LogCapture log;
    m.setTexture("_BumpMap", tex);
    m.setColor("_Glossiness", Color::black());
    EXPECT_EQ(log.count("no texture slot named '_BumpMap'"), 1);
    EXPECT_EQ(log.count("no colour slot named '_Glossiness'"), 1);
    EXPECT_EQ(m.color, Color::red());
}

TEST(CubeMaps, FacesOfDifferentSizesAreNotValid) {
    auto good = CubeMap::gradient(8, Color::white(), Color::black(), Color::black());
    EXPECT_TRUE(good->valid());
    EXPECT_EQ(good->size(), 8);
    // Up is the top colour, down the bottom one.
    EXPECT_GT(good->face(2).at(4, 4)[0], 200);
    EXPECT_LT(good->face(3).at(4, 4)[0], 50);
    auto v = good->version();
    good->setFace(1, Image(4, 4, 3));
    EXPECT_FALSE(good->valid());
    EXPECT_GT(good->version(), v);
}

TEST(Fog, AmountFollowsModeAndDistance) {
    RenderSettings rs;
    rs.fog = true;
    rs.fogStartDistance = 10;
    rs.fogEndDistance = 110;
    rs.fogDensity = 0.02f;
    const struct { FogMode mode; float distance; float expected; } cases[] = {
        {FogMode::Linear, 0, 0},   {FogMode::Linear, 10, 0},  {FogMode::Linear, 60, 0.5f},
        {FogMode::Linear, 500, 1}, {FogMode::Exponential, 50, 1 - std::exp(-1.f)},
        {FogMode::ExponentialSquared, 50, 1 - std::exp(-1.f)}, {FogMode::ExponentialSquared, 25, 1 - std::exp(-0.25f)},
    };
    for (const auto& c : cases) {
        rs.fogMode = c.mode;
        EXPECT_NEAR(rs.fogAmount(c.distance), c.expected, 1e-4f) << int(c.mode) << " at " << c.distance;
    }
    rs.fog = false;
    EXPECT_EQ(rs.fogAmount(1000), 0.f);
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogEndDistance = rs.fogStartDistance;  // degenerate range: a wall, not a division by zero
    EXPECT_EQ(rs.fogAmount(5), 0.f);
    EXPECT_EQ(rs.fogAmount(20), 1.f);
}
