// The car's shadow and spray: per-side spray across volumes with its shared
// sound, the shadow on the ground and with nothing below, and its fading.
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/Ombre.h"
#include "tests/game/vehicle/PoliceCarFixture.h"

namespace vehicle_test {
namespace {

using OmbreTest = PoliceCarFixture;

TEST_F(OmbreTest, SpraySidesCountVolumesAndShareOneSound) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    Ombre* o = car->GetComponent<Ombre>();
    ASSERT_TRUE(o->waterSlipL && o->waterSlipR && o->audioWater);
    EXPECT_FALSE(o->waterSlipL->emitting || o->waterSlipR->emitting);
    o->UpdateSlipWater(false, true);
    o->UpdateSlipWater(true, true);
    EXPECT_TRUE(o->audioWater->isPlaying());
    // The left side leaves: its spray and the shared sound stop, the right sprays on.
    o->UpdateSlipWater(false, false);
    EXPECT_FALSE(o->activeWaterSlipL);
    EXPECT_FALSE(o->waterSlipL->emitting);
    EXPECT_TRUE(o->activeWaterSlipR);
    EXPECT_TRUE(o->waterSlipR->emitting);
    EXPECT_FALSE(o->audioWater->isPlaying());
    // Two volumes on the right: leaving one keeps it wet.
    o->UpdateSlipWater(true, true);
    o->UpdateSlipWater(true, false);
    EXPECT_TRUE(o->activeWaterSlipR);
    o->UpdateSlipWater(true, false);
    EXPECT_FALSE(o->activeWaterSlipR);
    o->UpdateSlipWater(true, false);  // one too many never goes below dry
    EXPECT_EQ(o->wetVolumes(true), 0);
    o->UpdateSlipWater(true, true);
    EXPECT_TRUE(o->activeWaterSlipR);
}

TEST_F(OmbreTest, SpraySpeedAndLoudnessFollowTheCar) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    Ombre* o = car->GetComponent<Ombre>();
    o->UpdateSlipWater(false, true);
    car->thisRigidbody->setVelocity(car->transform().forward() * 15.f);
    steps(1);
    EXPECT_NEAR(o->waterSlipL->startSpeed, 6 * car->Speed01, 1e-4f);
    EXPECT_NEAR(o->audioWater->volume, 0.1f + 0.4f * car->Speed01, 1e-4f);
    EXPECT_GT(car->Speed01, 0.3f);
}

TEST_F(OmbreTest, ShadowLiesOnTheGroundAndPalesWithHeight) {
    struct Case { bool ground; float carY; float planeY; float alpha; };
    const Case cases[] = {
        // The probe starts 1 m above the car, so a resting car's ground is 1 m away.
        {true, 0, 0.06f, 0.9f - 0.6f * 1 / 20},  // resting: 6 cm above the ground, dark
        {true, 10, 0.06f, 0.9f - 0.6f * 11 / 20},
        {false, 50, 50 + 1 - 19.94f, 0.3f},  // nothing below: 19.94 m under the probe
    };
    for (const Case& c : cases) {
        eng::GameObject* g = c.ground ? flatGround() : nullptr;
        CarPhysics* car = spawnCar({0, c.carY, 0});
        ASSERT_TRUE(car);
        car->thisRigidbody->setKinematic(true);
        car->transform().setPosition({0, c.carY, 0});
        steps(2);
        Ombre* o = car->GetComponent<Ombre>();
        ASSERT_TRUE(o->ombrePlane);
        EXPECT_NEAR(o->ombrePlane->transform().position().y, c.planeY, 0.02f) << c.carY;
        EXPECT_NEAR(o->material->color.a, c.alpha, 0.01f) << c.carY;
        EXPECT_GT(o->ombrePlane->transform().up().y, 0.99f);
        eng::Destroy(car->gameObject());
        if (g) eng::Destroy(g);
        steps(1);
    }
}

TEST_F(OmbreTest, ALostGameForcesTheSprayOff) {
    flatGround();
    CarPhysics* car = spawnCar();
    ASSERT_TRUE(car);
    Ombre* o = car->GetComponent<Ombre>();
    o->UpdateSlipWater(false, true);
    o->UpdateSlipWater(true, true);
    Config::Step = Config::stepFinFailed;
    steps(1);
    EXPECT_FALSE(o->activeWaterSlipL || o->activeWaterSlipR);
    EXPECT_FALSE(o->audioWater->isPlaying());
}

}  // namespace
}  // namespace vehicle_test
