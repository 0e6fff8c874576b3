// Scripted drives on the proving ground: the acceleration run and the stop,
// a lap of the road loop, the ramp, the ford's spray, and the arrow keys
// through the game's own controls.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/provingground/TerrainGround.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "game/vehicle/Ombre.h"
#include "packages/vehicle/CarController.h"
#include "tests/game/vehicle/ProvingGroundFixture.h"

namespace vehicle_test {
namespace {

namespace pg = content::proving;
using CarPhysicsDriveTest = ProvingGroundFixture;

// The loop's centre line by distance s from the south end of the east
// straight, driven anticlockwise (north up the east side).
eng::Vec3 loopPoint(float s) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float straight = 2 * pg::kStraightHalf, bend = kPi * pg::kBendRadius;
    const float lap = 2 * straight + 2 * bend;
    s = std::fmod(std::fmod(s, lap) + lap, lap);
    if (s < straight) return {pg::kStraightX, 0, -pg::kStraightHalf + s};
    s -= straight;
    if (s < bend) {
        const float a = s / pg::kBendRadius;
        return {pg::kBendRadius * std::cos(a), 0, pg::kStraightHalf + pg::kBendRadius * std::sin(a)};
    }
    s -= bend;
    if (s < straight) return {-pg::kStraightX, 0, pg::kStraightHalf - s};
    s -= straight;
    const float a = kPi + s / pg::kBendRadius;
    return {pg::kBendRadius * std::cos(a), 0, -pg::kStraightHalf + pg::kBendRadius * std::sin(a)};
}

TEST_F(CarPhysicsDriveTest, FullThrottleReaches100DisplayedWithin10sAndStopsWithin60m) {
    ASSERT_TRUE(car);
    place(pg::kStart, 0);
    car->InputMotor(1);
    float t = 0;
    while (car->Speed * Config::SpeedAdjust < 100 && t < 10) {
        steps(1);
        t += eng::Time::fixedDeltaTime;
    }
    EXPECT_LT(t, 10.f) << "displayed " << car->Speed * Config::SpeedAdjust;
    EXPECT_NEAR(position().x, pg::kStraightX, 1.5f);  // straight, without steering
    const eng::Vec3 from = position();
    car->InputMotor(-1);
    int n = 0;
    while (car->Speed > 0.2f && n++ < 600) steps(1);
    EXPECT_LT(glm::length(position() - from), 60.f);
    EXPECT_GT(uprightness(), 0.95f);
    // Held at rest it stays put: no creep, no jitter.
    car->InputMotor(0);
    car->InputBreak(1);
    seconds(1);
    const eng::Vec3 rest = position();
    seconds(3);
    EXPECT_LT(glm::length(position() - rest), 0.02f);
}

class LapTest : public ProvingGroundFixture, public ::testing::WithParamInterface<bool> {
protected:
    LapTest() : ProvingGroundFixture(GetParam()) {}
};

TEST_P(LapTest, LapsTheLoopWithoutLeavingTheRoad) {
    ASSERT_TRUE(car);
    EXPECT_EQ(car->vehicleController->preset(), GetParam() ? vehicle::HandlingPreset::Drift : vehicle::HandlingPreset::Normal);
    place(loopPoint(0) + eng::Vec3(0, 0.3f, 0), 0);
    float s = 0, worst = 0, fastest = 0;
    for (int i = 0; i < 50 * 120 && s < 830; ++i) {
        // Follow the nearest centre-line point forward.
        float best = 1e9f, bestS = s;
        for (float q = s - 4; q < s + 25; q += 0.5f) {
            const eng::Vec3 c = loopPoint(q);
            const float d = glm::length(eng::Vec2(c.x, c.z) - eng::Vec2(position().x, position().z));
            if (d < best) best = d, bestS = q;
        }
        s = std::max(s, bestS);
        driveTowards(loopPoint(s + 14), 17);
        steps(1);
        worst = std::max(worst, pg::roadDistance(position().x, position().z));
        fastest = std::max(fastest, car->Speed);
    }
    EXPECT_GE(s, 817.f) << "lap not finished";
    EXPECT_LT(worst, pg::kRoadWidth / 2 - 0.9f);  // the whole car stays on the tarmac
    EXPECT_GT(fastest, 15.f);
    EXPECT_GT(uprightness(), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Handling, LapTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Drift" : "Normal"; });

TEST_F(CarPhysicsDriveTest, JumpsTheRampAndLandsOnItsWheels) {
    ASSERT_TRUE(car);
    place({pg::kRampX, 0.3f, pg::kRampStartZ - 45}, 0);
    float lowest = 1;
    for (int i = 0; i < 50 * 9; ++i) {
        driveTowards({pg::kRampX, 0, position().z + 20}, 16);
        steps(1);
        lowest = std::min(lowest, uprightness());
    }
    EXPECT_GT(position().z, pg::kRampStartZ + 2 * pg::kRampLength + pg::kRampTop);  // over it
    EXPECT_GT(lowest, 0.6f);
    car->InputMotor(-1);
    seconds(3);
    EXPECT_GT(uprightness(), 0.95f);
    EXPECT_EQ(car->vehicleController->groundedWheels(), 4);
}

TEST_F(CarPhysicsDriveTest, FordSprayRunsUntilTheLastOfTwoOverlappingPoolsIsLeft) {
    ASSERT_TRUE(car);
    Ombre* ombre = car->GetComponent<Ombre>();
    ASSERT_TRUE(ombre);
    place({-pg::kStraightX, 0.3f, pg::kFordZ - 30}, 0);
    int maxWet = 0;
    bool dryInMiddle = false, wetAfter = false, sprayedFast = false;
    for (int i = 0; i < 50 * 8; ++i) {
        driveTowards({-pg::kStraightX, 0, position().z + 20}, 8);
        steps(1);
        const float z = position().z - pg::kFordZ;
        maxWet = std::max(maxWet, ombre->wetVolumes(false));
        if (std::abs(z) < 5 && !(ombre->activeWaterSlipL && ombre->activeWaterSlipR)) dryInMiddle = true;
        if (z > 14 && (ombre->activeWaterSlipL || ombre->activeWaterSlipR)) wetAfter = true;
        if (ombre->activeWaterSlipL && ombre->waterSlipL->startSpeed > 1) sprayedFast = true;
    }
    EXPECT_GT(position().z - pg::kFordZ, 20.f);
    EXPECT_EQ(maxWet, 2);  // both pools at once over the overlap
    EXPECT_FALSE(dryInMiddle);
    EXPECT_FALSE(wetAfter);
    EXPECT_TRUE(sprayedFast);
}

// The whole control chain on the proving ground: keys -> input source ->
// control mapping -> car adapter, with the game's own state handling.
class KeyboardDriveTest : public ::testing::Test {
protected:
    KeyboardDriveTest() {
        Config::ResetToInitialValues();
        Config::PadMode = 1;
        eng::Assets::clearAll();
        rt.addModule(&input);
        rt.addModule(&world);
        content::registerProvingGround(rt, 0);
        rt.loadSceneNow(pg::kSceneName);
        rt.runFrames(3, eng::Time::fixedDeltaTime);
    }
    ~KeyboardDriveTest() override { Config::ResetToInitialValues(); }
    eng::Runtime rt;
    eng::InputSystem input;
    eng::PhysicsWorld world;
};

TEST_F(KeyboardDriveTest, ArrowKeysDriveThePlacedCar) {
    eng::GameObject* player = eng::GameObject::Find("Player");
    ASSERT_TRUE(player);
    CarPhysics* car = player->GetComponent<CarPhysics>();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);  // placed, handbrake on
    EXPECT_GT(car->vehicleController->handbrakeInput, 0.5f);
    eng::InputInjector keys(input);
    keys.pressKey(eng::Key::UpArrow);
    rt.runFrames(50 * 4, eng::Time::fixedDeltaTime);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FLOAT_EQ(car->vehicleController->handbrakeInput, 0);
    EXPECT_GT(car->Speed, 10.f);
    const float heading = car->transform().eulerAngles().y;
    keys.pressKey(eng::Key::LeftArrow);
    rt.runFrames(50, eng::Time::fixedDeltaTime);
    EXPECT_GT(eng::deltaAngle(car->transform().eulerAngles().y, heading), 5.f);  // turned left
    keys.releaseKey(eng::Key::LeftArrow);
    keys.releaseKey(eng::Key::UpArrow);
    keys.pressKey(eng::Key::DownArrow);
    rt.runFrames(50 * 3, eng::Time::fixedDeltaTime);
    EXPECT_LT(car->Speed, 1.f);
}

}  // namespace
}  // namespace vehicle_test
