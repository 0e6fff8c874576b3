// The traffic car's rules as the dispatcher, the arrest procedure and the
// traffic package reach them: speed cap, arrest status, pause, crashes,
// contact damage and the wheel commands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "tests/game/traffic/TrafficCarFixture.h"

namespace traffic_test {
namespace {

using Status = Config::ArrestStatusType;

class TSSimpleCarRules : public TrafficCarFixture {};

TEST_F(TSSimpleCarRules, SpeedCapRisesOnlyAboveNavigationSpeed500) {
    struct Case { float navigation, expected; };
    const Case cases[] = {{500.f, 13.f}, {500.01f, 13.f * 1.53f}, {1000.f, 13.f * 1.53f}, {0.f, 13.f}, {13.9f, 13.f}};
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    for (const Case& c : cases) {
        car->trafficNav->navigationMaxSpeed = c.navigation;
        car->OnAIUpdate(0, 0, 0, false);  // recomputed on every traffic update
        EXPECT_FLOAT_EQ(car->currentMaxSpeed, c.expected) << "navigation " << c.navigation;
    }
}

TEST_F(TSSimpleCarRules, EnablingStartsAnOrdinaryImposterAtHalfItsCap) {
    TSSimpleCar* car = makeCar({0, 0, 0}, 0, 3, "TrafficCar", 500);
    steps(1);
    EXPECT_TRUE(car->superSimplePhysics);
    EXPECT_TRUE(car->body->isKinematic());
    EXPECT_FALSE(car->RealCar->activeSelf());
    EXPECT_TRUE(car->ImposterCar->activeSelf());
    EXPECT_EQ(car->ArrestStatus, Status::None);
    EXPECT_FALSE(car->ArrestBeacon->activeSelf());
    EXPECT_FALSE(car->crashedSmokes->gameObject()->activeSelf());
    EXPECT_NEAR(car->body->centerOfMass().y, 0.45f, 1e-4f);
    // Imposter constants are per physics step at creation: 5 m/s² and 150 degrees per second.
    EXPECT_FLOAT_EQ(car->accXZ_imposter, 5.f);
    EXPECT_FLOAT_EQ(car->turnSpeed_imposter, 150.f);
}

TEST_F(TSSimpleCarRules, ArrestStatusMovesControlBetweenTrafficAndFleeingDriver) {
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    car->SetArrestStatus(Status::Wait);
    EXPECT_TRUE(car->trafficAI->enabled());
    EXPECT_TRUE(car->superSimplePhysics);  // a waiting suspect drives on as traffic

    car->SetArrestStatus(Status::Run);
    EXPECT_FALSE(car->trafficAI->enabled());
    EXPECT_FALSE(car->trafficNav->enabled());
    EXPECT_TRUE(car->arrestAI->enabled());
    EXPECT_FALSE(car->superSimplePhysics);
    EXPECT_FLOAT_EQ(car->EngineTorque, 2300.f);

    car->SetArrestStatus(Status::None);
    EXPECT_TRUE(car->trafficAI->enabled());
    EXPECT_TRUE(car->trafficNav->enabled());
    EXPECT_FALSE(car->arrestAI->enabled());
    EXPECT_FLOAT_EQ(car->EngineTorque, 1500.f);
}

TEST_F(TSSimpleCarRules, ChaseStartingNearThePlayerKeepsTheRealCarsMotion) {
    ground();
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    car->MakeItReal(true);
    car->currentSpeed_imposter = {0, 0, 20};  // stale: from the last imposter step
    car->body->setVelocity({5, 0, 0});
    car->SetArrestStatus(Status::Run);
    EXPECT_FALSE(car->superSimplePhysics);
    EXPECT_NEAR(car->body->velocity().x, 5.f, 1e-3f);
    EXPECT_NEAR(car->body->velocity().z, 0.f, 1e-3f);
}

TEST_F(TSSimpleCarRules, ArrestProcedureIsForgottenWhenReleasedOrReEnabled) {
    TSSimpleCar* car = makeCar({0, 0, 0});
    eng::GameObject* mission = eng::GameObject::Create("Mission");
    auto* counter = mission->AddComponent<DamageCounter>();
    steps(1);
    car->SetArrestStatus(Status::Wait);
    car->myArrestMission = counter;
    car->SetArrestStatus(Status::None);
    EXPECT_FALSE(car->myArrestMission);

    car->SetArrestStatus(Status::Wait);
    car->myArrestMission = counter;
    car->gameObject()->SetActive(false);
    car->gameObject()->SetActive(true);
    EXPECT_FALSE(car->myArrestMission);
    EXPECT_EQ(car->ArrestStatus, Status::None);
}

TEST_F(TSSimpleCarRules, PausedRealCarGetsFullBrakeAndNoTorque) {
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    car->MakeItReal(true);
    car->SetPause(true, false);
    car->OnAIUpdate(0.2f, 0, 1, false);
    for (auto& w : car->BackWheels) {
        EXPECT_EQ(w->motorTorque, 0.f);
        EXPECT_EQ(w->brakeTorque, car->brakeTorque);
    }
    for (auto& w : car->FrontWheels) EXPECT_EQ(w->brakeTorque, car->brakeTorque);
}

TEST_F(TSSimpleCarRules, ResumeWithStartSpeedGivesTenMetresASecondForward) {
    struct Case { bool real; float yaw; };
    for (const Case c : {Case{true, 90}, Case{false, 0}, Case{true, 0}}) {
        TSSimpleCar* car = makeCar({0, 5, 0}, c.yaw);
        car->body->setUseGravity(false);
        steps(1);
        if (c.real) car->MakeItReal(true);
        car->SetPause(true, false);
        car->SetPause(false, true);
        const eng::Vec3 expected = car->transform().forward() * 10.f;
        EXPECT_NEAR(glm::length(car->body->velocity() - expected), 0.f, 1e-3f) << "yaw " << c.yaw;
        EXPECT_FLOAT_EQ(car->vitesseXZ_imposter, 10.f);
        EXPECT_FLOAT_EQ(car->arrestAI->coefMaxSpeed, 1.f);
        EXPECT_FALSE(car->isPause);
        eng::Destroy(car->gameObject());
        steps(1);
    }
}

TEST_F(TSSimpleCarRules, ResumeWithoutStartSpeedLeavesTheSpeed) {
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    car->vitesseXZ_imposter = 3;
    car->SetPause(true, false);
    car->SetPause(false, false);
    EXPECT_FLOAT_EQ(car->vitesseXZ_imposter, 3.f);
    EXPECT_FLOAT_EQ(car->arrestAI->coefMaxSpeed, 1.f);
}

TEST_F(TSSimpleCarRules, CollisionStartCrashesByTheRules) {
    struct Case {
        const char* otherTag;
        float relativeSpeed;
        Status status;
        bool canCrash;
        bool crashes;
    };
    const Case cases[] = {
        {"Player", 10.f, Status::None, true, false},   // exactly the limit: no crash
        {"Player", 10.01f, Status::None, true, true},
        {"Player", 30.f, Status::None, false, false},  // this car never crashes from the player
        {"Player", 30.f, Status::Wait, true, false},   // a suspect does not crash from contact
        {"TrafficCar", 0.2f, Status::None, true, true},
        {"TrafficCar", 0.2f, Status::Wait, true, false},
        {"TrafficCar", 0.2f, Status::Run, true, false},
        {"Untagged", 40.f, Status::None, true, false},
    };
    for (const Case& c : cases) {
        TSSimpleCar* car = makeCar({0, 0, 0});
        eng::GameObject* other = eng::GameObject::Create("Other");
        other->tag = c.otherTag;
        other->transform().setPosition({50, 0, 0});  // the rule is under test, not a real touch
        auto* otherBody = other->AddComponent<eng::Rigidbody>();
        // The other car's colliders hang on a child: its tag is on the body's object.
        eng::GameObject* part = eng::GameObject::Create("BodyCollider", other);
        auto* otherBox = part->AddComponent<eng::BoxCollider>();
        steps(1);
        car->carCanCrash = c.canCrash;
        car->SetArrestStatus(c.status);
        eng::Collision hit;
        hit.rigidbody = otherBody;
        hit.collider = otherBox;
        hit.gameObject = part;
        hit.relativeVelocity = {0, 0, c.relativeSpeed};
        car->OnCollisionEnter(hit);
        EXPECT_EQ(car->crashed, c.crashes) << c.otherTag << " at " << c.relativeSpeed;
        EXPECT_EQ(car->trafficAI->crashed, c.crashes);
        // A crash makes an imposter real; a fleeing car already is.
        EXPECT_EQ(car->superSimplePhysics, !c.crashes && c.status != Status::Run);
        eng::Destroy(car->gameObject());
        eng::Destroy(other);
        steps(1);
    }
}

TEST_F(TSSimpleCarRules, CrashStopsTheEngineShowsSmokeOnceAndBrakesTheWheels) {
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    car->MakeItReal(true);
    car->audioSource->Play();
    car->GoingCrash();
    EXPECT_TRUE(car->crashed);
    EXPECT_FALSE(car->audioSource->isPlaying());
    EXPECT_TRUE(car->crashedSmokes->gameObject()->activeSelf());
    EXPECT_TRUE(car->crashedSmokes->isEmitting());
    auto* hiss = car->crashedSmokes->GetComponent<eng::AudioSource>();
    EXPECT_TRUE(hiss->isPlaying());
    seconds(0.5f);
    const int particles = car->crashedSmokes->particleCount();
    EXPECT_GT(particles, 0);
    hiss->Stop();
    car->GoingCrash();  // a second call changes nothing
    EXPECT_FALSE(hiss->isPlaying());
    EXPECT_EQ(car->crashedSmokes->particleCount(), particles);

    car->OnAIUpdate(0.8f, 0, 1, false);
    for (auto& w : car->FrontWheels) {
        EXPECT_EQ(w->steerAngle, 0.f);
        EXPECT_EQ(w->brakeTorque, car->brakeTorque);
    }
    for (auto& w : car->BackWheels) EXPECT_EQ(w->motorTorque, 0.f);

    car->OnAIUpdateArrest(0.8f, 0, 1);  // a crashed fleeing car stops where it is
    for (auto& w : car->BackWheels) {
        EXPECT_EQ(w->motorTorque, 0.f);
        EXPECT_EQ(w->brakeTorque, car->brakeTorque * 150.f);
    }

    car->gameObject()->SetActive(false);  // recycled: a new life, no crash
    car->gameObject()->SetActive(true);
    EXPECT_FALSE(car->crashed);
    EXPECT_FALSE(car->crashedSmokes->gameObject()->activeSelf());
}

TEST_F(TSSimpleCarRules, TrafficCommandsReachTheWheels) {
    struct Case {
        float steer, brake, throttle, speed;
        float frontSteer, frontBrake, backMotor;
    };
    // Cap in force: 13 (navigation speed 500). Torque 1500 once enabled as ordinary traffic.
    const Case cases[] = {
        {0.5f, 0.f, 1.f, 5.f, 22.5f, 0.f, 1500.f},
        {2.f, 0.f, 0.5f, 5.f, 45.f, 0.f, 750.f},      // steering clamped to one
        {-0.2f, 0.5f, 0.f, 5.f, -9.f, 200.f, 0.f},
        {0.f, 0.f, -1.f, 5.f, 0.f, 0.f, 0.f},         // traffic never reverses
        {0.f, 0.f, 1.f, 13.f, 0.f, 0.f, 0.f},         // at the cap the motor stops pushing
    };
    TSSimpleCar* car = makeCar({0, 0, 0}, 0, 0, "TrafficCar", 500);
    steps(1);
    car->MakeItReal(true);
    for (const Case& c : cases) {
        car->mySpeed = c.speed;
        car->OnAIUpdate(c.steer, c.brake, c.throttle, false);
        for (auto& w : car->FrontWheels) {
            EXPECT_FLOAT_EQ(w->steerAngle, c.frontSteer) << c.steer;
            EXPECT_FLOAT_EQ(w->brakeTorque, c.frontBrake);
        }
        for (auto& w : car->BackWheels) {
            EXPECT_FLOAT_EQ(w->motorTorque, c.backMotor) << c.throttle << " at " << c.speed;
            EXPECT_FLOAT_EQ(w->brakeTorque, c.frontBrake);
        }
        EXPECT_EQ(car->isBreaking, c.brake > 0);
        EXPECT_FLOAT_EQ(car->steering, c.steer);  // kept raw for the imposter's yaw
    }
}

TEST_F(TSSimpleCarRules, NonFiniteCommandsBrakeInsteadOfReachingPhysics) {
    TSSimpleCar* car = makeCar({0, 0, 0});
    steps(1);
    car->MakeItReal(true);
    eng::LogCapture log;
    car->OnAIUpdate(std::nanf(""), 0, 1, false);
    for (auto& w : car->FrontWheels) EXPECT_TRUE(std::isfinite(w->steerAngle));
    for (auto& w : car->BackWheels) EXPECT_EQ(w->motorTorque, 0.f);
    EXPECT_EQ(log.count("non-finite"), 1);
}

TEST_F(TSSimpleCarRules, SuspectContactDamagesOncePerPhysicsStep) {
    TSSimpleCar* car = makeCar({0, 0, 0});
    eng::GameObject* police = eng::GameObject::Create("Player");
    police->tag = "Player";
    auto* policeBody = police->AddComponent<eng::Rigidbody>();
    eng::GameObject* mission = eng::GameObject::Create("Mission");
    auto* counter = mission->AddComponent<DamageCounter>();
    steps(1);
    eng::Collision touch;
    touch.rigidbody = policeBody;
    touch.gameObject = police;

    car->OnCollisionStay(touch);  // an ordinary car reports nothing
    EXPECT_EQ(counter->calls, 0);

    car->SetArrestStatus(Status::Wait);
    car->myArrestMission = counter;
    car->OnCollisionStay(touch);
    car->OnCollisionStay(touch);  // the police car's second collider, same step
    EXPECT_EQ(counter->calls, 1);
    steps(1);
    car->OnCollisionStay(touch);
    EXPECT_EQ(counter->calls, 2);
}

TEST_F(TSSimpleCarRules, EndingInWaterSplashesAtTheSmokeAndCrashes) {
    int splashes = 0;
    eng::Assets::registerPrefab("WatterSplash", [&splashes] {
        ++splashes;
        return eng::GameObject::Create("Splash");
    });
    TSSimpleCar* car = makeCar({3, 0, 4});
    steps(1);
    car->ForceFinnishCrashed(true);
    eng::GameObject* splash = eng::GameObject::Find("WatterSplash(Clone)");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(glm::length(splash->transform().position() - car->crashedSmokes->transform().position()), 0.f, 1e-4f);
    EXPECT_TRUE(car->crashed);

    TSSimpleCar* dry = makeCar({30, 0, 4});
    steps(1);
    dry->ForceFinnishCrashed(false);
    EXPECT_TRUE(dry->crashed);
    EXPECT_EQ(splashes, 1);  // no splash on dry land
}

}  // namespace
}  // namespace traffic_test
