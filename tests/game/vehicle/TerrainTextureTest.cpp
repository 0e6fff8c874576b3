// Terrain layer sampling on a small splat map, including points off the
// terrain, on its far edge, and terrains that cannot be sampled.
#include <limits>

#include "engine/core/Log.h"
#include "game/vehicle/TerrainTexture.h"
#include "tests/game/vehicle/PoliceCarFixture.h"

namespace vehicle_test {
namespace {

using TerrainTextureTest = PoliceCarFixture;

// 3 x 2 cells over 30 m x 20 m starting at (100, 0, 200); three layers.
vehicle::Terrain* smallTerrain() {
    eng::GameObject* g = eng::GameObject::Create("Terrain");
    g->transform().setPosition({100, 0, 200});
    auto* t = g->AddComponent<vehicle::Terrain>();
    t->size = {30, 0, 20};
    t->setAlphamaps(3, 2, 3,
                    {
                        // row z = 0: x = 0, 1, 2
                        0.4f, 0.3f, 0.3f,  0.2f, 0.7f, 0.1f,  0.f, 0.f, 0.9f,
                        // row z = 1
                        0.9f, 0.1f, 0.f,   0.f, 0.6f, 0.6f,   0.1f, 0.1f, 0.8f,
                    });
    return t;
}

TEST_F(TerrainTextureTest, FirstLayerAboveHalfInTheCellUnderThePoint) {
    TerrainTexture sampler(smallTerrain());
    EXPECT_EQ(sampler.mNumTextures, 3);
    struct Case { float x, z; int layer; };
    const Case cases[] = {
        {105, 205, 0},  // (0.4, 0.3, 0.3): none above 0.5
        {115, 205, 1},  // (0.2, 0.7, 0.1)
        {125, 205, 2},
        {105, 215, 0},  // 0.9 on layer 0
        {115, 215, 1},  // two above 0.5: the first wins
        {110, 210, 1},  // exactly on a cell corner: the cell above and right
        // Off the terrain and on its far edges: the nearest cell inside.
        {90, 205, 0},
        {130, 205, 2},
        {130, 220, 2},
        {115, 190, 1},
        {1e9f, -1e9f, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(sampler.GetTextureID({c.x, 0, c.z}), c.layer) << c.x << ", " << c.z;
    sampler.GetTextureID({112, 0, 215});
    EXPECT_FLOAT_EQ(sampler.TerrainCord.x, 1.2f);
    EXPECT_FLOAT_EQ(sampler.TerrainCord.y, 1.5f);
}

TEST_F(TerrainTextureTest, TerrainsThatCannotBeSampledAnswerLayerZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TerrainTexture none(nullptr);
    EXPECT_EQ(none.GetTextureID({1, 0, 1}), 0);
    vehicle::Terrain* flat = smallTerrain();
    flat->size = {0, 0, 20};
    EXPECT_EQ(TerrainTexture(flat).GetTextureID({100, 0, 205}), 0);
    vehicle::Terrain* t = smallTerrain();
    EXPECT_EQ(TerrainTexture(t).GetTextureID({nan, 0, 205}), 0);
    // A splat map whose size does not match is refused and left empty.
    eng::LogCapture log;
    t->setAlphamaps(3, 2, 3, {1, 0, 0});
    EXPECT_EQ(log.count("does not fit"), 1);
    EXPECT_EQ(TerrainTexture(t).GetTextureID({115, 0, 205}), 0);
}

TEST_F(TerrainTextureTest, ReadsTheTerrainsOwnMapNotACopy) {
    vehicle::Terrain* t = smallTerrain();
    TerrainTexture sampler(t);
    EXPECT_EQ(sampler.GetTextureID({105, 0, 205}), 0);
    // A new map given after the sampler was made is what it answers from.
    std::vector<float> weights(3 * 2 * 3, 0.f);
    weights[2] = 1.f;  // cell (0, 0): layer 2
    t->setAlphamaps(3, 2, 3, weights);
    EXPECT_EQ(sampler.GetTextureID({105, 0, 205}), 2);
    // Gone with its terrain: layer 0, no stale weights.
    eng::Destroy(t->gameObject(), 0);
    steps(1);
    EXPECT_EQ(sampler.GetTextureID({105, 0, 205}), 0);
}

TEST_F(TerrainTextureTest, TheCarCreatedOnATerrainSamplesIt) {
    vehicle::Terrain* t = smallTerrain();
    t->gameObject()->transform().setPosition({-15, 0, -10});
    steps(1);
    CarPhysics* car = spawnCar({0, 50, 0});
    ASSERT_TRUE(car);
    EXPECT_EQ(car->myTerrainTexture.myTerain.get(), t);
    EXPECT_EQ(car->myTerrainTexture.GetTextureID({-3, 0, -5}), 1);
}

TEST_F(TerrainTextureTest, ACarMadeBeforeItsTerrainSamplesItFromItsFirstFrame) {
    CarPhysics* car = nullptr;
    {
        eng::Runtime::Batch batch;  // as in a scene build: the car first, then the terrain
        auto prefab = eng::Assets::LoadPrefab("car/Car1");
        ASSERT_TRUE(prefab);
        car = eng::Instantiate(*prefab, {0, 50, 0}, eng::quatIdentity())->GetComponent<CarPhysics>();
        smallTerrain()->gameObject()->transform().setPosition({-15, 0, -10});
    }
    steps(2);
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->myTerrainTexture.myTerain);
    EXPECT_EQ(car->myTerrainTexture.GetTextureID({-3, 0, -5}), 1);
}

}  // namespace
}  // namespace vehicle_test
