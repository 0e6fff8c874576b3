// Keyboard steering a player can hold: the arrow key's steering ramps in and
// the wheel angle shrinks with speed, so a held key makes a wide, steady
// turn at speed instead of a spin, and a tap at walking pace does not swing
// the car round. Driven through the real chain (keys → input source →
// control mapping → car) on the proving ground's open infield; prints the
// turning radius at 20, 60 and 120 shown km/h.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/provingground/ProvingGround.h"
#include "content/provingground/ProvingGroundLayout.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"
#include <gtest/gtest.h>

namespace vehicle_test {
namespace {

namespace pg = content::proving;

class KeyboardSteering : public ::testing::Test {
protected:
    KeyboardSteering() {
        Config::ResetToInitialValues();
        Config::PadMode = 1;  // the keyboard's mode
        eng::Assets::clearAll();
        rt.addModule(&input);
        rt.addModule(&world);
        content::registerProvingGround(rt, 0);
        rt.loadSceneNow(pg::kSceneName);
        steps(3);
        car = eng::GameObject::Find("Player")->GetComponent<CarPhysics>();
    }
    ~KeyboardSteering() override { Config::ResetToInitialValues(); }
    void steps(int n) { rt.runFrames(n, eng::Time::fixedDeltaTime); }
    float heading() const { return car->transform().eulerAngles().y; }

    struct Turn {
        float radius;       // m, over the last second of the held key
        float headingAfter; // degrees turned after `hold` seconds
        float worstSlip;    // degrees between where the car points and where it goes
    };
    // The car rolling north through the infield at `shownKmh`, then the right arrow held, coasting.
    Turn holdRight(float shownKmh, float hold) {
        const float v = shownKmh / Config::SpeedAdjust;
        eng::Rigidbody* rb = car->thisRigidbody.get();
        car->transform().setPosition({-20, 0.4f, -150});
        car->transform().setRotation(eng::angleAxis(0.f, eng::vec::up));
        rb->setVelocity({0, 0, v});
        rb->setAngularVelocity(eng::vec::zero);
        car->SetMaxspeed(shownKmh / Config::SpeedAdjust * 3.6f);  // the throttle holds the speed
        eng::InputInjector keys(input);
        keys.pressKey(eng::Key::UpArrow);
        steps(25);
        rb->setVelocity(car->transform().forward() * v);
        const float h0 = heading();
        // Off the throttle into the turn: the steering's own share of the handling.
        keys.releaseKey(eng::Key::UpArrow);
        keys.pressKey(eng::Key::RightArrow);
        Turn t{0, 0, 0};
        float yawAtLast = 0, speedSum = 0;
        const int n = int(hold / eng::Time::fixedDeltaTime + 0.5f), lastSecond = n - int(1.f / eng::Time::fixedDeltaTime);
        for (int i = 0; i < n; ++i) {
            steps(1);
            const eng::Vec3 vel = rb->velocity(), f = car->transform().forward();
            const float speed = std::hypot(vel.x, vel.z);
            if (speed > 1.f) {
                const float slip = std::abs(eng::deltaAngle(std::atan2(f.x, f.z) * eng::kRad2Deg, std::atan2(vel.x, vel.z) * eng::kRad2Deg));
                t.worstSlip = std::max(t.worstSlip, slip);
            }
            if (i == lastSecond) yawAtLast = heading();
            if (i >= lastSecond) speedSum += speed;
        }
        t.headingAfter = eng::deltaAngle(h0, heading());
        const float yawRate = std::abs(eng::deltaAngle(yawAtLast, heading())) * eng::kDeg2Rad;  // per second
        const float speed = speedSum / float(n - lastSecond);
        t.radius = yawRate > 1e-3f ? speed / yawRate : 1e9f;
        keys.releaseKey(eng::Key::RightArrow);
        keys.releaseKey(eng::Key::UpArrow);
        return t;
    }

    eng::Runtime rt;
    eng::InputSystem input;
    eng::PhysicsWorld world;
    CarPhysics* car = nullptr;
};

TEST_F(KeyboardSteering, AHeldArrowMakesAWiderTurnTheFasterTheCarGoesAndNeverASpin) {
    Config::Step = Config::stepInGame;
    car->InputBreak(0);
    struct Case { float shownKmh, minRadius, maxRadius, maxSlip; };
    // Radii a keyboard player can hold on city streets: a junction at walking pace,
    // a bend at town speed, a sweep on the ring road.
    // (At walking pace the tight turn itself puts the tail ten degrees out of line.)
    const Case cases[] = {{20, 5, 16, 15}, {60, 10, 40, 10}, {120, 45, 200, 12}};
    for (const Case& c : cases) {
        const Turn t = holdRight(c.shownKmh, 2.5f);
        std::printf("held right at %.0f km/h shown: radius %.1f m, %.0f deg in 2.5 s, slip at most %.1f deg\n", double(c.shownKmh),
                    double(t.radius), double(t.headingAfter), double(t.worstSlip));
        EXPECT_GE(t.radius, c.minRadius) << c.shownKmh;
        EXPECT_LE(t.radius, c.maxRadius) << c.shownKmh;
        EXPECT_LE(t.worstSlip, c.maxSlip) << c.shownKmh << " km/h: the car slid or spun";
    }
}

TEST_F(KeyboardSteering, ATapAtWalkingPaceDoesNotSwingTheCarRound) {
    Config::Step = Config::stepInGame;
    car->InputBreak(0);
    const Turn t = holdRight(20, 0.8f);
    std::printf("0.8 s of the right arrow at 20 km/h shown: %.0f deg\n", double(t.headingAfter));
    EXPECT_GT(t.headingAfter, 5.f) << "it does turn";
    EXPECT_LT(t.headingAfter, 35.f) << "not a quarter turn onto the grass";
}

}  // namespace
}  // namespace vehicle_test
