// The follow camera: the start swing, the view-rotation limits, the pull-in
// at a wall and the back-out, the intro shot and the fade.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/ui/CameraMove.h"
#include "game/ui/CarSmoothFollow.h"
#include "game/ui/FollowPlayer.h"

using eng::GameObject;
using eng::Vec3;

namespace {

class CameraMoveFixture : public ::testing::Test {
protected:
    CameraMoveFixture() {
        Config::ResetToInitialValues();
        Config::Step = Config::stepInGame;
        car = GameObject::Create("Player");
        car->transform().setPosition({0, 0, 0});  // facing +z
        cam = GameObject::Create("Main Camera")->AddComponent<CameraMove>();
    }
    ~CameraMoveFixture() override { Config::ResetToInitialValues(); }

    void steps(int n) { rt.runFrames(n, 0.02f); }
    // Horizontal angle between the camera's offset from the car and straight behind it.
    float aroundDegrees() const {
        const Vec3 off = cam->transform().position() - car->transform().position();
        const float yaw = std::atan2(off.x, off.z) * eng::kRad2Deg;  // 0: in front, ±180: behind
        return 180.f - std::abs(yaw);
    }
    float distanceToLookAt() const { return glm::length(cam->transform().position() - cam->targetPosition); }

    eng::Runtime rt;
    eng::PhysicsWorld physics;
    GameObject* car = nullptr;
    CameraMove* cam = nullptr;
};

TEST_F(CameraMoveFixture, StartsSwungAroundTheCarAndEasesInBehindIt) {
    steps(1);
    EXPECT_NEAR(aroundDegrees(), 110.f, 3.f);
    // At most 80° per second: still visibly around the side after 1.3 s.
    steps(64);
    EXPECT_GT(aroundDegrees(), 5.f);
    steps(200);
    EXPECT_LT(aroundDegrees(), 0.5f);
    EXPECT_FALSE(cam->isRotation);
    EXPECT_EQ(cam->rotateView, Vec3(0));
}

TEST_F(CameraMoveFixture, DraggedPitchStaysBetweenTheLimits) {
    steps(1);
    const struct { const char* what; float pitch; float expected; } cases[] = {
        {"within the limits", -10, -10},
        {"down past the road limit", -30, -22},
        {"far up, over the roof", 120, 60},  // looking straight down would have no defined orientation
        {"just below the top limit", 59, 59},
    };
    for (const auto& c : cases) {
        cam->rotateView = Vec3(0);
        cam->setRotate({c.pitch, 15, 0});
        EXPECT_FLOAT_EQ(cam->rotateView.x, c.expected) << c.what;
        EXPECT_FLOAT_EQ(cam->rotateView.y, 15) << c.what;
        EXPECT_TRUE(cam->isRotation);
    }
    // Held at the top limit, the camera keeps a sound orientation.
    cam->isRetourAngleNormal = false;
    cam->rotateView = Vec3(0);
    for (int i = 0; i < 40; ++i) cam->setRotate({10, 0, 0});
    steps(5);
    const eng::Quat q = cam->transform().rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_GT(cam->transform().position().y, car->transform().position().y + 3.f);
}

TEST_F(CameraMoveFixture, PullsInAtAWallAndBacksOutAtTwoAndAHalfMetresPerSecond) {
    cam->DynamicCam = false;
    steps(300);  // settled behind the car at the chase distance
    ASSERT_NEAR(distanceToLookAt(), 9.f, 0.05f);

    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 9;
    wall->transform().setPosition({0, 3, -4});
    wall->AddComponent<eng::BoxCollider>()->setSize({20, 20, 1});
    steps(1);
    const float pulled = cam->currentDistance;
    EXPECT_LT(pulled, 3.5f);  // at once, at the sphere's contact with the wall
    EXPECT_NEAR(distanceToLookAt(), pulled, 1e-3f);

    eng::Destroy(wall);
    steps(1);  // the wall goes at the end of this frame
    ASSERT_NEAR(cam->currentDistance, pulled, 1e-3f);
    steps(1);
    const float first = cam->currentDistance;
    EXPECT_NEAR(first, pulled + 2.5f * 0.02f, 1e-3f);
    steps(50);  // one second
    EXPECT_NEAR(cam->currentDistance, first + 2.5f, 1e-2f);
    steps(200);
    EXPECT_FLOAT_EQ(cam->currentDistance, 9.f);
}

TEST_F(CameraMoveFixture, WallOnALayerThatDoesNotObstructIsIgnored) {
    cam->DynamicCam = false;
    steps(300);
    GameObject* glass = GameObject::Create("Glass");
    glass->layer = 8;  // the player's own layer
    glass->transform().setPosition({0, 3, -4});
    glass->AddComponent<eng::BoxCollider>()->setSize({20, 20, 1});
    steps(2);
    EXPECT_NEAR(cam->currentDistance, 9.f, 1e-3f);
}

TEST_F(CameraMoveFixture, IntroShotDriftsForTwentyFiveSecondsThenHolds) {
    steps(1);
    cam->DecrocheAndGo({10, 5, 0}, {0, 0, 0}, {0, 0, 2});
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
    EXPECT_EQ(Config::refreshObjectQualityTime, 999.f);
    steps(50);
    EXPECT_NEAR(cam->transform().position().z, 1.f, 1e-3f);  // 1 m per second
    steps(1500);
    EXPECT_NEAR(cam->transform().position().z, 25.f, 0.03f);
    steps(100);
    EXPECT_NEAR(cam->transform().position().z, 25.f, 0.03f);
    cam->StopDecroche(false);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FALSE(cam->isDecroching);
}

TEST_F(CameraMoveFixture, FadeLastsAboutOneSecondAndFreezesOnALoss) {
    steps(1);
    const struct { bool fade; float expected; } stops[] = {{false, 0}, {true, 1.5707964f}};
    for (const auto& s : stops) {
        cam->timeFade = 0;
        cam->DecrocheAndGo({0, 5, 0}, {0, 0, 10}, {0, 0, 0});
        steps(100);  // the start fade has run out
        cam->StopDecroche(s.fade);
        EXPECT_FLOAT_EQ(cam->timeFade, s.expected);
    }
    steps(55);
    EXPECT_GT(cam->timeFade, 0.f);
    steps(2);  // π/2 ÷ 1.4 per second ≈ 1.12 s
    EXPECT_EQ(cam->timeFade, 0.f);

    cam->SetFade();
    Config::Step = Config::stepFinFailed;
    const Vec3 frozenAt = cam->transform().position();
    car->transform().setPosition({50, 0, 50});
    steps(30);
    EXPECT_FLOAT_EQ(cam->timeFade, 1.5707964f);
    EXPECT_EQ(cam->transform().position(), frozenAt);
}

TEST(CameraMoveLateCar, PicksUpACarCreatedAfterItWithTheStartSwing) {
    Config::ResetToInitialValues();
    Config::Step = Config::stepInGame;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    auto* cam = GameObject::Create("Main Camera")->AddComponent<CameraMove>();
    rt.runFrames(3, 0.02f);
    EXPECT_FALSE(cam->target);
    GameObject* car = GameObject::Create("Player");
    car->transform().setPosition({5, 0, 5});
    rt.runFrames(1, 0.02f);
    EXPECT_EQ(cam->target.get(), car);
    EXPECT_LT(cam->rotateView.y, -100.f);
    Config::ResetToInitialValues();
}

TEST(ChaseHelpers, SmoothFollowSettlesBehindAndAboveTheCar) {
    eng::Runtime rt;
    GameObject* car = GameObject::Create("Car");
    car->tag = "Player";
    car->transform().setEulerAngles({0, 90, 0});  // facing +x
    car->transform().setPosition({10, 2, 0});
    auto* follow = GameObject::Create("Chase")->AddComponent<CarSmoothFollow>();
    rt.runFrames(600, 0.02f);
    const Vec3 p = follow->transform().position();
    EXPECT_NEAR(p.x, 10 - follow->distance, 0.05f);  // behind a car standing still: no speed bonus
    EXPECT_NEAR(p.z, 0, 0.05f);
    EXPECT_NEAR(p.y, 2 + follow->height, 0.05f);
    const Vec3 view = follow->transform().forward();
    EXPECT_GT(view.x, 0.9f);
}

TEST(ChaseHelpers, EffectRidesOneMetreAheadOfThePlayer) {
    eng::Runtime rt;
    GameObject* car = GameObject::Create("Player");
    car->transform().setEulerAngles({0, 180, 0});  // facing -z
    car->transform().setPosition({3, 1, 4});
    GameObject* effect = GameObject::Create("Sparkle");
    effect->AddComponent<FollowPlayer>();
    rt.runFrames(1, 0.02f);
    const Vec3 p = effect->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-4f);
}

}  // namespace
