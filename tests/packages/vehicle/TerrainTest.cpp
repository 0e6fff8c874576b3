// The splat map stored in 255ths: which layer weighs more than a half, and
// the weights 0 and 1, must answer as the 0..1 weights the caller gave.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "packages/vehicle/Terrain.h"

namespace {

struct TerrainSplatMap : ::testing::Test {
    eng::Runtime rt;  // owns the terrain objects
};

// The rule as it read the float weights before they were stored as bytes.
int firstAboveHalf(const std::vector<float>& w, int cell, int layers) {
    for (int i = 0; i < layers; ++i)
        if (w[std::size_t(cell * layers + i)] > 0.5f) return i;
    return -1;
}

TEST_F(TerrainSplatMap, StoredWeightsKeepTheirSideOfAHalf) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct { float in; int lo, hi; } cases[] = {
        {0.f, 0, 0},       {1.f, 255, 255},   {0.5f, 127, 127},  {0.5001f, 128, 128}, {0.498f, 127, 127},
        {0.25f, 63, 64},   {-3.f, 0, 0},      {7.f, 255, 255},   {nan, 0, 0},
        {std::nextafter(0.5f, 1.f), 128, 128}, {std::nextafter(0.5f, 0.f), 127, 127},
    };
    for (const auto& c : cases) {
        const int s = vehicle::Terrain::toStoredWeight(c.in);
        EXPECT_GE(s, c.lo) << c.in;
        EXPECT_LE(s, c.hi) << c.in;
        EXPECT_EQ(s > vehicle::Terrain::kHalfWeight, c.in > 0.5f) << c.in;
    }
}

TEST_F(TerrainSplatMap, EveryReaderAnswersAsFromTheFloatWeights) {
    eng::GameObject* g = eng::GameObject::Create("Terrain");
    auto* t = g->AddComponent<vehicle::Terrain>();
    constexpr int w = 23, h = 17, layers = 4;
    std::mt19937 rng(7);
    // Weights near a half are the ones rounding could flip; 0 and 1 are the city's.
    const float picks[] = {0.f, 1.f, 0.5f, 0.499f, 0.501f, 0.3f, 0.7f};
    std::uniform_int_distribution<int> pick(0, int(std::size(picks)) - 1);
    std::vector<float> weights(std::size_t(w) * h * layers);
    for (float& x : weights) x = picks[pick(rng)];
    t->setAlphamaps(w, h, layers, weights);
    EXPECT_EQ(t->alphamaps.size(), weights.size());
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const int cell = z * w + x;
            EXPECT_EQ(t->firstLayerAboveHalf(x, z), firstAboveHalf(weights, cell, layers)) << x << "," << z;
            for (int l = 0; l < layers; ++l) {
                const float given = weights[std::size_t(cell * layers + l)];
                EXPECT_NEAR(t->weight(x, z, l), given, 0.5f / 255.f + 1e-6f);
                if (given == 0.f || given == 1.f) {
                    EXPECT_EQ(t->weight(x, z, l), given);
                }
            }
        }
    // Outside the map: no layer, no weight.
    const struct { int x, z; } outside[] = {{-1, 0}, {0, -1}, {w, 0}, {0, h}};
    for (const auto& o : outside) {
        EXPECT_EQ(t->firstLayerAboveHalf(o.x, o.z), -1);
        EXPECT_EQ(t->weight(o.x, o.z, 0), 0.f);
    }
    EXPECT_EQ(t->weight(0, 0, layers), 0.f);
}

TEST_F(TerrainSplatMap, StoredWeightsAreTakenAsGivenAndMismatchesRefused) {
    eng::GameObject* g = eng::GameObject::Create("Terrain");
    auto* t = g->AddComponent<vehicle::Terrain>();
    t->setStoredAlphamaps(2, 1, 2, {0, 255, 128, 127});
    EXPECT_EQ(t->firstLayerAboveHalf(0, 0), 1);
    EXPECT_EQ(t->firstLayerAboveHalf(1, 0), 0);
    EXPECT_EQ(t->weight(0, 1, 0), 0.f);  // z past the map
    EXPECT_EQ(t->weight(0, 0, 1), 1.f);
    eng::LogCapture log;
    t->setStoredAlphamaps(2, 2, 2, {0, 255, 128, 127});
    t->setAlphamaps(2, 1, 2, std::vector<float>{1.f});
    EXPECT_EQ(log.count("does not fit"), 2);
    EXPECT_EQ(t->alphamapWidth, 0);
    EXPECT_TRUE(t->alphamaps.empty());
    EXPECT_EQ(t->firstLayerAboveHalf(0, 0), -1);
}

}  // namespace
