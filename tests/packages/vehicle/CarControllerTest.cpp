// The car simulation on a bare test car: how it drives (reverse after a
// stop, handbrake slide, the stability assist on a floored turn, stability
// at speed, a tight turn at walking pace,
// rest without creep), the speed cap, the crash event, the ground table,
// smoke colours and the wheel change.
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "packages/vehicle/Terrain.h"
#include "tests/packages/vehicle/TestCarFixture.h"

namespace vehicle_pkg_test {
namespace {

using CarControllerTest = TestCarFixture;

float slideDegrees(vehicle::CarController* c) {
    const eng::Vec3 v = c->transform().InverseTransformDirection(c->body()->velocity());
    return std::abs(std::atan2(v.x, std::max(std::abs(v.z), 0.5f))) * eng::kRad2Deg;
}

TEST_F(CarControllerTest, BackwardRequestBrakesFirstThenReverses) {
    ground();
    auto* c = car();
    c->body()->setVelocity(c->transform().forward() * 10.f);
    c->throttleInput = -1;
    c->brakeInput = 1;
    steps(10);
    EXPECT_FALSE(c->reversing());
    EXPECT_GT(c->forwardSpeed(), 3);
    EXPECT_GT(c->wheels[0].collider->brakeTorque, 0);
    seconds(5);
    EXPECT_TRUE(c->reversing());
    EXPECT_LT(c->forwardSpeed(), -2);
    seconds(8);
    EXPECT_NEAR(c->forwardSpeed(), -c->reverseMaxspeed / 3.6f, 1.f);  // held to its reverse top speed
    c->throttleInput = 1;
    c->brakeInput = 0;
    steps(5);
    EXPECT_FALSE(c->reversing());
    EXPECT_GT(c->wheels[0].collider->brakeTorque, 0);  // forward request while rolling back brakes
}

TEST_F(CarControllerTest, HandbrakeTurnSlidesTheRear) {
    struct Case { float handbrake; float minSlide, maxSlide; };
    const Case cases[] = {{0, 0, 6}, {1, 12, 180}};
    float x = 0;
    for (const Case& c : cases) {
        ground();
        auto* car1 = car({x, 0.2f, 0});
        car1->body()->setVelocity(car1->transform().forward() * 16.f);
        car1->steerInput = 0.5f;
        car1->handbrakeInput = c.handbrake;
        float most = 0;
        for (int i = 0; i < 75; ++i) {
            steps(1);
            most = std::max(most, slideDegrees(car1));
        }
        EXPECT_GE(most, c.minSlide) << c.handbrake;
        EXPECT_LE(most, c.maxSlide) << c.handbrake;
        EXPECT_GT(car1->transform().up().y, 0.9f);
        x += 300;
    }
}

// Floored throttle at full lock from 10 m/s: the peak slide over 3 s.
TEST_F(CarControllerTest, TheStabilityAssistCatchesAFlooredTurnAndLeavesHandbrakeAndDriftAlone) {
    ground();
    // Each run on the same spot, the car before it gone: a slide is chaotic
    // enough that another spot alone would change it.
    auto peakSlide = [&](vehicle::HandlingPreset preset, float handbrake, bool assist) {
        auto* c = car();
        c->ApplyPreset(preset);
        c->stabilityAssist = assist;
        c->body()->setVelocity(c->transform().forward() * 10.f);
        c->throttleInput = 1;
        c->steerInput = 1;
        c->handbrakeInput = handbrake;
        float most = 0;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            most = std::max(most, slideDegrees(c));
        }
        eng::Destroy(c->gameObject());
        steps(1);
        return most;
    };
    const float caught = peakSlide(vehicle::HandlingPreset::Normal, 0, true);
    const float loose = peakSlide(vehicle::HandlingPreset::Normal, 0, false);
    EXPECT_LT(caught, 30.f) << "the assist let the car spin";
    EXPECT_GT(loose, 35.f) << "without the assist this turn spins the car; the case proves nothing";
    // Where the driver asks for the slide, the assist changes nothing.
    struct Case { const char* what; vehicle::HandlingPreset preset; float handbrake; };
    const Case asked[] = {{"handbrake pulled", vehicle::HandlingPreset::Normal, 1}, {"drift preset", vehicle::HandlingPreset::Drift, 0}};
    for (const Case& k : asked) {
        const float on = peakSlide(k.preset, k.handbrake, true);
        const float off = peakSlide(k.preset, k.handbrake, false);
        EXPECT_NEAR(on, off, 0.5f) << k.what;
        EXPECT_GT(on, 12.f) << k.what << ": it should slide";
    }
}

TEST_F(CarControllerTest, StableAt40MetresPerSecond) {
    ground();
    auto* c = car({0, 0.2f, -1000});
    c->body()->setVelocity(c->transform().forward() * 40.f);
    c->throttleInput = 1;
    float worstSlide = 0, worstTilt = 1;
    for (int i = 0; i < 200; ++i) {
        c->steerInput = (i / 25) % 2 ? 0.3f : -0.3f;  // lane changes
        steps(1);
        worstSlide = std::max(worstSlide, slideDegrees(c));
        worstTilt = std::min(worstTilt, c->transform().up().y);
    }
    EXPECT_LT(worstSlide, 6.f);
    EXPECT_GT(worstTilt, 0.97f);
    EXPECT_GT(c->forwardSpeed(), 35.f);
    // Wheel straight again: it settles instead of swinging on.
    c->steerInput = 0;
    seconds(2);
    EXPECT_LT(std::abs(yawRate(c)), 0.03f);
    EXPECT_LT(slideDegrees(c), 0.5f);
}

TEST_F(CarControllerTest, TurnsTightlyAtWalkingPace) {
    ground();
    auto* c = car();
    c->body()->setVelocity(c->transform().forward() * 5.f);
    c->steerInput = 1;
    seconds(2);
    float sum = 0;
    for (int i = 0; i < 100; ++i) {
        c->throttleInput = c->forwardSpeed() < 5 ? 0.4f : 0;
        steps(1);
        sum += std::abs(yawRate(c));
    }
    const float radius = 5.f / (sum / 100);
    EXPECT_LT(radius, 9.f);
    EXPECT_GT(radius, 4.f);
}

TEST_F(CarControllerTest, RestsWithoutCreepOrJitter) {
    ground();
    auto* c = car();
    seconds(1);
    const eng::Vec3 p = c->transform().position();
    const eng::Quat q = c->transform().rotation();
    seconds(5);
    EXPECT_LT(glm::length(c->transform().position() - p), 0.005f);
    EXPECT_GT(std::abs(glm::dot(c->transform().rotation(), q)), 0.99999f);
    EXPECT_EQ(c->groundedWheels(), 4);
}

TEST_F(CarControllerTest, SpeedCapScalesTheVelocityDownToTheCap) {
    ground();
    auto* c = car();
    EXPECT_FLOAT_EQ(c->maxspeed, c->realMaxspeed);
    c->maxspeed = 72;  // 20 m/s
    const eng::Vec3 dir = glm::normalize(eng::Vec3(0.6f, 0, 0.8f));
    c->body()->setVelocity(dir * 35.f);
    steps(1);
    const eng::Vec3 v = c->body()->velocity();
    EXPECT_NEAR(glm::length(v), 20.f, 0.25f);
    EXPECT_GT(glm::dot(glm::normalize(v), dir), 0.99f);  // in its own direction
}

TEST_F(CarControllerTest, FullThrottleSettlesAtTheCapNotBelowIt) {
    ground();
    auto* c = car();
    c->maxspeed = 72;  // 20 m/s
    c->body()->setVelocity(c->transform().forward() * 15.f);
    c->throttleInput = 1;
    float top = 0;
    for (int i = 0; i < 8 * 50; ++i) {
        steps(1);
        top = std::max(top, glm::length(c->body()->velocity()));
    }
    const float settled = glm::length(c->body()->velocity());
    EXPECT_GT(settled, 20.f * 0.995f) << "the cap is a ceiling the car reaches";
    EXPECT_LT(top, 20.f * 1.01f);
}

TEST_F(CarControllerTest, CrashEventOncePerImpactAboveTheMinimumForce) {
    struct Case { float speed; int crashes; };
    const Case cases[] = {{12, 1}, {2, 0}};
    float x = 0;
    ground();
    for (const Case& k : cases) {
        eng::GameObject* wall = eng::GameObject::Create("Wall");
        wall->transform().setPosition({x, 1.5f, 10});
        wall->AddComponent<eng::BoxCollider>()->setSize({6, 3, 1});
        auto* c = car({x, 0.2f, 0});
        int crashes = 0;
        c->onDamage = [&] { ++crashes; };
        c->body()->setVelocity({0, 0, k.speed});
        seconds(4);
        EXPECT_EQ(crashes, k.crashes) << k.speed;
        x += 50;
    }
}

TEST_F(CarControllerTest, GroundTablePicksGripByTerrainLayer) {
    // Braking from 20 m/s on a terrain whose layer the car's lookup decides.
    struct Case { int layer; float minDistance, maxDistance; };
    const Case cases[] = {{0, 10, 40}, {1, 40, 200}};
    for (const Case& k : cases) {
        eng::GameObject* g = ground();
        auto* t = g->AddComponent<vehicle::Terrain>();
        auto* c = car();
        c->groundMaterials = {{"Road", 1, 0, true, true, {1, 1, 1, 1}}, {"Ice", 0.25f, 0, true, true, {1, 1, 1, 1}}};
        std::vector<eng::Vec3> asked;
        c->terrainLayerAt = [&](const eng::Vec3& p) {
            asked.push_back(p);
            return k.layer;
        };
        c->body()->setVelocity(c->transform().forward() * 20.f);
        steps(2);
        const eng::Vec3 from = c->transform().position();
        c->throttleInput = -1;
        c->brakeInput = 1;
        for (int i = 0; i < 1000 && (c->forwardSpeed() > 0.3f || c->reversing()) && !c->reversing(); ++i) steps(1);
        const float d = glm::length(c->transform().position() - from);
        EXPECT_GT(d, k.minDistance) << k.layer;
        EXPECT_LT(d, k.maxDistance) << k.layer;
        ASSERT_FALSE(asked.empty());
        EXPECT_NEAR(asked.back().y, 0, 0.05f);  // asked at the contact point
        EXPECT_EQ(c->wheels[0].groundIndex, k.layer);
        eng::Destroy(c->gameObject());
        eng::Destroy(t->gameObject());
        steps(1);
    }
}

TEST_F(CarControllerTest, SkidSmokeTakesItsGroundsColour) {
    ground();
    auto* c = car();
    auto* smoke = eng::GameObject::Create("Smoke", c->gameObject())->AddComponent<eng::ParticleSystem>();
    smoke->emitting = false;
    c->wheels[2].smoke = smoke;
    c->SetSmokeColor(0, {0.9f, 0.2f, 0.1f, 1});
    {
        eng::LogCapture log;
        c->SetSmokeColor(5, {0, 0, 0, 1});
        EXPECT_EQ(log.count("no ground material 5"), 1);
    }
    c->body()->setVelocity(c->transform().forward() * 18.f);
    c->handbrakeInput = 1;
    c->steerInput = 0.6f;
    bool smoked = false;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        smoked |= smoke->emitting;
    }
    EXPECT_TRUE(smoked);
    EXPECT_EQ(smoke->startColor, (eng::Color{0.9f, 0.2f, 0.1f, 1}));
}

TEST_F(CarControllerTest, WheelChangeFitsTheTyreOnEveryModelMirroredOnTheLeft) {
    ground();
    auto* c = car();
    for (vehicle::CarWheel& w : c->wheels) {
        eng::GameObject* holder = eng::GameObject::Create("Holder", c->gameObject());
        eng::GameObject::Create("OldTyre", holder);
        w.model = holder;
    }
    eng::Prefab tyre{"tire/Test", [] { return eng::GameObject::Create("NewTyre"); }};
    c->ChangeWheelModel(tyre);
    steps(1);
    for (const vehicle::CarWheel& w : c->wheels) {
        ASSERT_EQ(w.model->transform().childCount(), 1);
        eng::Transform* t = w.model->transform().GetChild(0);
        EXPECT_EQ(t->gameObject()->name, "Test(Clone)");  // named after the prefab
        EXPECT_NEAR(t->localEulerAngles().y, w.left ? 180 : 0, 0.01f);
    }
}

}  // namespace
}  // namespace vehicle_pkg_test
