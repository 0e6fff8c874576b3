// The six-ray fan both computer drivers steer with: what each counted hit
// adds, which side it steers to, and what never counts (the car itself,
// trigger volumes).
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/traffic/ObstacleRays.h"
#include "tests/game/traffic/TrafficCarFixture.h"

namespace traffic_test {
namespace {

using eng::Vec3;
using R = ObstacleRays;

class ObstacleRayFan : public TrafficCarFixture {
protected:
    eng::GameObject* block(const char* name, const Vec3& at, const Vec3& size, bool trigger = false, eng::GameObject* parent = nullptr) {
        eng::GameObject* g = eng::GameObject::Create(name, parent);
        g->transform().setPosition(at);
        auto* box = g->AddComponent<eng::BoxCollider>();
        box->setSize(size);
        box->setTrigger(trigger);
        return g;
    }
    ObstacleRayResult castFromOrigin(const eng::GameObject* self = nullptr) {
        eng::Physics::SyncTransforms();
        return R::cast({0, 1, 0}, eng::vec::forward, eng::vec::up, ObstacleRaySettings{}, self);
    }
};

TEST(ObstacleRayContribution, FadesFromItsNearValueToNothingAtTheRaysEnd) {
    struct Case { R::Ray ray; float distance, length, expected; };
    const Case cases[] = {
        {R::WideRight, 0, 20, -0.5f},  {R::WideRight, 10, 20, -0.25f}, {R::WideRight, 20, 20, 0.f},
        {R::WideLeft, 0, 20, 0.5f},    {R::WideLeft, 15, 20, 0.125f},  {R::TightRight, 5, 20, -0.75f},
        {R::TightLeft, 15, 20, 0.25f}, {R::SideRight, 1.5f, 3, -0.5f}, {R::SideLeft, 0, 3, 1.f},
        {R::SideLeft, 30, 3, 0.f},     {R::TightLeft, 1, 0, 0.f},  // a ray of no length adds nothing (and divides by nothing)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(R::contribution(c.ray, c.distance, c.length), c.expected, 1e-5f) << "ray " << c.ray << " at " << c.distance;
}

TEST(ObstacleRayContribution, RaysFanOutPositiveToTheRight) {
    EXPECT_FLOAT_EQ(R::angle(R::WideRight), 25.f);
    EXPECT_FLOAT_EQ(R::angle(R::WideLeft), -25.f);
    EXPECT_FLOAT_EQ(R::angle(R::TightRight), 7.f);
    EXPECT_FLOAT_EQ(R::angle(R::TightLeft), -7.f);
    EXPECT_FLOAT_EQ(R::angle(R::SideRight), 90.f);
    EXPECT_FLOAT_EQ(R::angle(R::SideLeft), -90.f);
}

TEST_F(ObstacleRayFan, AnObstacleOnOneSideSteersToTheOtherTheCloserTheHarder) {
    // A post on the +25° ray (to the right of the nose) at 16, then 6 m.
    struct Case { float distance; };
    float last = 0;
    eng::GameObject* post = block("Post", {0, 1, 0}, {0.6f, 3, 0.6f});
    for (const Case c : {Case{16}, Case{6}}) {
        const float a = 25 * eng::kDeg2Rad;
        post->transform().setPosition({std::sin(a) * c.distance, 1, std::cos(a) * c.distance});
        const ObstacleRayResult r = castFromOrigin();
        EXPECT_TRUE(r.raycasting);
        EXPECT_LT(r.rayInput, last) << c.distance;  // steers left, harder when closer
        last = r.rayInput;
    }
    post->transform().setPosition({-std::sin(25 * eng::kDeg2Rad) * 6, 1, std::cos(25 * eng::kDeg2Rad) * 6});
    EXPECT_GT(castFromOrigin().rayInput, 0.f);  // on the left: steers right
}

TEST_F(ObstacleRayFan, AWallOnEachSideCancelsOut) {
    block("WallL", {-2.5f, 1, 0}, {0.5f, 3, 40});
    block("WallR", {2.5f, 1, 0}, {0.5f, 3, 40});
    const ObstacleRayResult r = castFromOrigin();
    EXPECT_TRUE(r.raycasting);
    EXPECT_NEAR(r.rayInput, 0.f, 1e-3f);
}

TEST_F(ObstacleRayFan, TheCarsOwnCollidersAndTriggerVolumesNeverCount) {
    // The car: a hull round the ray origin and, on a child, a tow bar sticking out ahead on every ray's way.
    eng::GameObject* car = block("Car", {0, 1, 0}, {1.8f, 1.2f, 4.5f});
    block("Bumper", {0, 1, 3.5f}, {4, 0.5f, 1}, false, car);
    block("Zone", {0, 1, 8}, {20, 4, 4}, true);
    const ObstacleRayResult own = castFromOrigin(car);
    EXPECT_FALSE(own.raycasting);
    EXPECT_FLOAT_EQ(own.rayInput, 0.f);
    // The same bumper on another car is an obstacle.
    EXPECT_TRUE(castFromOrigin(nullptr).raycasting);
}

}  // namespace
}  // namespace traffic_test
