// The traffic car in motion: the imposter's kinematic model and ground probe,
// the switch between models, engine pitch and crashes through real contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/traffic/TrafficCarFixture.h"

namespace traffic_test {
namespace {

// The tests work on two models of one car: the imposter, moved through vitesseXZ_imposter and
// currentSpeed_imposter, and the physical one, moved through its body. superSimplePhysics tells
// which is in force, so a test sets or reads the speed that belongs to that model.
class TSSimpleCarMotion : public TrafficCarFixture {
protected:
    // Runs `s` seconds and returns the lowest height the car reached.
    float lowestOver(TSSimpleCar* car, float s) {
        float lowest = car->transform().position().y;
        // Adding 0.5 rounds to the nearest whole step, so a quotient landing just under an integer
        // does not lose one: 2 s at 0.02 s gives 100 steps. The height is sampled after every
        // step, because a brief dip below the ground would be gone by the end.
        for (int i = 0; i < int(s / eng::Time::fixedDeltaTime + 0.5f); ++i) {
            steps(1);
            lowest = std::min(lowest, car->transform().position().y);
        }
        return lowest;
    }
    // Height is left out so that settling on the ground does not count as driving speed.
    static float horizontalSpeed(const eng::Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

TEST_F(TSSimpleCarMotion, ImposterSettlesOnTheGroundWithoutSinkingBelowIt) {
    // From 2 m up the held vertical speed would carry the car 1.5 x the error past the ground.
    for (float height : {0.5f, 2.5f, 3.9f}) {
        ground(0);
        TSSimpleCar* car = makeCar({0, height, 0});
        steps(1);
        // Paused, the car brakes to a standstill, which leaves the vertical motion as the thing
        // under test.
        car->SetPause(true, false);
        const float lowest = lowestOver(car, 2.f);
        EXPECT_GE(lowest, -1e-3f) << "from " << height << " m";
        EXPECT_NEAR(car->transform().position().y, 0.f, 0.05f) << "from " << height << " m";
        EXPECT_TRUE(car->hasMeasuredGround());
        // Each pass builds its own ground and car. The step after the two calls lets the removal
        // take effect before the next "Ground" is created.
        eng::Destroy(car->gameObject());
        eng::Destroy(eng::GameObject::Find("Ground"));
        steps(1);
    }
}

TEST_F(TSSimpleCarMotion, ImposterWithNoGroundSinksAtFortyUntilAProbeHits) {
    ground(0);
    TSSimpleCar* car = makeCar({0, 8, 0});  // the first probes reach only 4 m below the car
    steps(2);
    // A probe that finds nothing leaves a distance of 5 and a steady descent of 40 m/s. That is
    // 0.8 m per step, well inside the 4 m reach, so a later probe meets the ground before the car
    // passes it.
    EXPECT_FLOAT_EQ(car->groundDistance, 5.f);
    EXPECT_FLOAT_EQ(car->currentSpeed_imposter.y, -40.f);
    const float lowest = lowestOver(car, 2.f);
    EXPECT_GE(lowest, -1e-3f);
    EXPECT_NEAR(car->transform().position().y, 0.f, 0.05f);

    TSSimpleCar* lost = makeCar({100, 50, 100});
    ground(-500);  // far below, out of every probe's reach
    lowestOver(lost, 0.5f);
    // 40 m/s for 0.5 s takes the car from 50 m to 30 m; the 1 m tolerance covers slightly more
    // than one step of fall.
    EXPECT_NEAR(lost->transform().position().y, 50.f - 40.f * 0.5f, 1.f);
}

TEST_F(TSSimpleCarMotion, AnImposterPushedBelowItsGroundRisesGentlyInsteadOfJumping) {
    ground(0);
    TSSimpleCar* car = makeCar({0, 0, 0});
    car->SetPause(true, false);
    // The ground has to be measured before the car is moved under it, otherwise the test would
    // exercise the descent without ground instead of the recovery.
    steps(20);
    ASSERT_TRUE(car->hasMeasuredGround());
    car->transform().setPosition({0, -0.5f, 0});
    float fastestUp = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        fastestUp = std::max(fastestUp, car->currentSpeed_imposter.y);
    }
    EXPECT_LT(fastestUp, 6.f) << "no snap to the floor (25 m/s for half a metre in one step)";
    EXPECT_NEAR(car->transform().position().y, 0.f, 0.05f) << "back on the ground all the same";
}

TEST_F(TSSimpleCarMotion, MissAfterAHitKeepsTheLastGround) {
    ground(0);
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(2);
    ASSERT_TRUE(car->hasMeasuredGround());
    eng::Destroy(eng::GameObject::Find("Ground"));  // the ground goes away under it
    // Were a miss treated like never having measured, the car would sink at 40 m/s and be far
    // below zero after this second.
    lowestOver(car, 1.f);
    EXPECT_NEAR(car->transform().position().y, 0.f, 0.05f);
    EXPECT_TRUE(std::isfinite(car->groundDistance));
}

TEST_F(TSSimpleCarMotion, ImposterDrivesAlongItsHeadingAndTurnsWithSteering) {
    ground(0);
    TSSimpleCar* car = makeCar({0, 0, 0}, 90, 0, "TrafficCar", 500);
    steps(1);
    // Starting at the speed the car holds on this setting removes the acceleration phase, so one
    // second covers 13 m.
    car->vitesseXZ_imposter = 13;
    const eng::Vec3 start = car->transform().position();
    seconds(1.f);
    const eng::Vec3 moved = car->transform().position() - start;
    EXPECT_NEAR(moved.x, 13.f, 0.5f);  // heading 90 looks along +x
    EXPECT_NEAR(moved.z, 0.f, 0.3f);
    EXPECT_NEAR(car->mySpeed, 13.f, 1e-3f);

    car->steering = 0.5f;  // raw steering: 75 degrees a second, and a fifth of the cap
    const float yaw = car->transform().eulerAngles().y;
    seconds(1.f);
    // deltaAngle gives the signed shortest turn, so the check holds even if the heading wraps past
    // 360; a positive result is a turn to the right.
    EXPECT_NEAR(eng::deltaAngle(yaw, car->transform().eulerAngles().y), 75.f, 2.f);
    EXPECT_FLOAT_EQ(car->goalVitesseXZ_imposter, 13.f * 0.2f);
}

TEST_F(TSSimpleCarMotion, PausedImposterSlowsAtTwiceItsAccelerationToRest) {
    ground(0);
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    car->vitesseXZ_imposter = 10;
    car->SetPause(true, false);
    seconds(0.5f);
    EXPECT_NEAR(car->vitesseXZ_imposter, 5.f, 0.11f);
    seconds(1.f);
    // Braking at 10 m/s² uses up the remaining 5 m/s in half a second. Exact equality demands that
    // the speed stops at zero and neither overshoots into reverse nor hovers near it.
    EXPECT_EQ(car->vitesseXZ_imposter, 0.f);
}

TEST_F(TSSimpleCarMotion, NearAndFarSwitchingKeepsTheSpeed) {
    ground(0);
    TSSimpleCar* car = makeCar({0, 0, 0}, 0, 0, "TrafficCar", 500);
    steps(1);
    car->vitesseXZ_imposter = 13;
    seconds(0.5f);
    car->OnCloserRange();
    ASSERT_FALSE(car->superSimplePhysics);
    // Checked at once for the handover itself, then again after five steps with a wider tolerance,
    // since the physics has acted on the body by then.
    EXPECT_NEAR(horizontalSpeed(car->body->velocity()), 13.f, 0.05f);
    steps(5);
    EXPECT_NEAR(horizontalSpeed(car->body->velocity()), 13.f, 1.f);
    car->OnFarRange();
    ASSERT_TRUE(car->superSimplePhysics);
    EXPECT_NEAR(car->vitesseXZ_imposter, 13.f, 1.f);
}

// Each car is asked for the switch its state must refuse: the crashed one stays an imposter when
// the player comes near, the fleeing one stays physical when the player is far.
TEST_F(TSSimpleCarMotion, CrashedOrFleeingCarsKeepTheirModel) {
    ground(0);
    TSSimpleCar* crashed = makeCar({0, 0, 0});
    TSSimpleCar* fleeing = makeCar({20, 0, 0});
    steps(1);
    crashed->GoingCrash();
    crashed->OnCloserRange();
    EXPECT_TRUE(crashed->superSimplePhysics);
    fleeing->SetArrestStatus(Config::ArrestStatusType::Run);
    fleeing->OnFarRange();
    EXPECT_FALSE(fleeing->superSimplePhysics);
}

TEST_F(TSSimpleCarMotion, EnginePitchStaysBetweenThreeQuartersAndTwo) {
    struct Case {
        float maxSpeed, navigation, steering;
        bool paused;
        float startSpeed, pitch;
    };
    // The expected pitch is 0.75 plus speed over MaxSpeed, held to at most 2: at the cap 0.75 + 1
    // = 1.75, at 40 % 0.75 + 0.4 = 1.15, and at 1.53 times the cap 2.28 is cut to 2.
    const Case cases[] = {
        {13, 500, 0, false, 13, 1.75f},   // at its own cap
        {13, 500, 0.3f, false, 13, 1.15f}, // slowed to 40 % for the curve
        {13, 1000, 0, false, 0, 2.f},      // 1.53 x the cap would give 2.28
        {13, 1000, 0, true, 10, 0.75f},    // stopped
        {0, 1000, 0, false, 0, 0.75f},     // no top speed: idle, not a division by zero
    };
    ground(0);
    for (const Case& c : cases) {
        TSSimpleCar* car = makeCar({0, 0, 0}, 0, 0, "TrafficCar", c.navigation);
        car->MaxSpeed = c.maxSpeed;
        steps(1);
        car->vitesseXZ_imposter = c.startSpeed;
        car->steering = c.steering;
        car->SetPause(c.paused, false);
        // Both start outside the allowed range, so the first sample replaces them.
        float lowest = 10, highest = 0;
        // 1.53 x 13 is about 19.9 m/s, reached from rest in about 4 s; 260 steps last 5.2 s.
        for (int i = 0; i < 260; ++i) {  // long enough to reach 1.53 x the cap at 5 m/s²
            steps(1);
            lowest = std::min(lowest, car->audioSource->pitch);
            highest = std::max(highest, car->audioSource->pitch);
        }
        EXPECT_NEAR(car->audioSource->pitch, c.pitch, 1e-3f) << "max " << c.maxSpeed << " steering " << c.steering;
        EXPECT_GE(lowest, 0.75f);
        EXPECT_LE(highest, 2.f);
        eng::Destroy(car->gameObject());
        steps(1);
    }
}

TEST_F(TSSimpleCarMotion, TwoOrdinaryTrafficCarsTouchingBothCrash) {
    ground(0);
    TSSimpleCar* a = makeCar({0, 0, 0});
    TSSimpleCar* b = makeCar({0, 0, 5});
    steps(1);
    // Both cars are made physical by hand, as no range callback runs here and the crash is meant
    // to come from their bodies touching.
    a->MakeItReal(true);
    b->MakeItReal(true);
    b->body->setVelocity(eng::vec::zero);  // standing (it kept its imposter speed)
    a->body->setVelocity({0, 0, 3});  // a gentle nudge from behind
    seconds(1.5f);
    EXPECT_TRUE(a->crashed);
    EXPECT_TRUE(b->crashed);
}

TEST_F(TSSimpleCarMotion, PlayerRammingFastCrashesTheImposterAndMakesItReal) {
    ground(0);
    TSSimpleCar* car = makeCar({0, 0, 0}, 0, 0, "TrafficCar", 500);
    steps(1);
    car->SetPause(true, false);
    eng::GameObject* police = eng::GameObject::Create("Player");
    police->tag = "Player";
    police->transform().setPosition({0, 0.3f, -12});
    auto* rb = police->AddComponent<eng::Rigidbody>();
    rb->setMass(1400);
    // Without gravity the bare body, which has no wheels, keeps its height and flies level into
    // the car.
    rb->setUseGravity(false);
    eng::GameObject* hull = eng::GameObject::Create("BodyCollider", police);
    hull->transform().setLocalPosition({0, 0.6f, 0});
    hull->AddComponent<eng::BoxCollider>()->setSize({1.8f, 0.8f, 4.6f});
    steps(1);
    // The hull's front starts 9.7 m behind the car's origin, so at 20 m/s contact comes well
    // within the second. The car is still an imposter until then, because nothing has called
    // OnCloserRange or MakeItReal on it.
    rb->setVelocity({0, 0, 20});
    seconds(1.f);
    EXPECT_TRUE(car->crashed);
    EXPECT_FALSE(car->superSimplePhysics);
}

}  // namespace
}  // namespace traffic_test
