// Timers, flip recovery, upright holders, billboard switches and rotators.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "game/core/BillBoardY.h"
#include "game/core/BillboardLook.h"
#include "game/core/BillboardOne.h"
#include "game/core/Config.h"
#include "game/core/DestroyObject.h"
#include "game/core/DestroyTime.h"
#include "game/core/FlipHelper.h"
#include "game/core/KeepUpright.h"
#include "game/core/Rotators.h"

using eng::GameObject;
using eng::Ref;

namespace {
class Behaviours : public ::testing::Test {
protected:
    void SetUp() override { Config::ResetToInitialValues(); }
    void TearDown() override { Config::ResetToInitialValues(); }
    eng::Runtime rt;
};
}  // namespace

TEST_F(Behaviours, TimedDestroysCountFromCreationOrFirstFrame) {
    Ref<GameObject> byCreation = GameObject::Create("a");
    byCreation->AddComponent<DestroyTime>()->timeDestroy;  // default 3 s from creation
    GameObject* late = GameObject::Create("b");
    late->SetActive(false);  // its first frame comes later
    late->AddComponent<DestroyObject>()->destroyTime = 1.f;
    Ref<GameObject> byFirstFrame = late;
    rt.runFrames(100, 0.02f);  // 2 s
    late->SetActive(true);
    rt.runFrames(45, 0.02f);  // 2.9 s; the late one is 0.9 s past its first frame
    EXPECT_TRUE(byCreation);
    EXPECT_TRUE(byFirstFrame);
    rt.runFrames(10, 0.02f);  // 3.1 s
    EXPECT_FALSE(byCreation);
    EXPECT_FALSE(byFirstFrame);
}

TEST_F(Behaviours, FlipHelperRightsTheCarOnlyWhileDriving) {
    GameObject* car = GameObject::Create("car");
    car->AddComponent<FlipHelper>();
    car->transform().setPosition({5, 1, 5});
    Config::Step = Config::stepInGame;
    rt.runFrames(10, 0.02f);  // upright while driving
    car->transform().setEulerAngles({0, 30, 180});  // rolled onto its roof
    rt.runFrames(70, 0.02f);  // 1.4 s upside down: not yet
    EXPECT_LT(car->transform().up().y, 0.f);
    rt.runFrames(10, 0.02f);
    EXPECT_NEAR(car->transform().up().y, 1.f, 1e-4f);
    EXPECT_NEAR(car->transform().position().y, 3.f, 1e-4f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 30.f, 1e-3f);
    // Outside driving it leaves the car alone however long it lies there.
    Config::Step = Config::stepPause;
    car->transform().setEulerAngles({0, 30, 180});
    rt.runFrames(200, 0.02f);
    EXPECT_LT(car->transform().up().y, 0.f);
}

TEST_F(Behaviours, KeepUprightIgnoresItsParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<RotationWheel>()->speed = 90.f;
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<KeepUpright>();
    rt.runFrames(30, 0.02f);
    eng::Quat expected = eng::eulerToQuat({0, 180, 90});
    EXPECT_NEAR(std::abs(glm::dot(child->transform().rotation(), expected)), 1.f, 1e-5f);
    EXPECT_GT(std::abs(glm::dot(parent->transform().rotation(), eng::quatIdentity()) - 1.f), 1e-3f);
}

TEST_F(Behaviours, BillboardOneSwitchesOnlyOnAChangeOfState) {
    GameObject* mesh = GameObject::Create("mesh");
    GameObject* bb = GameObject::Create("bb");
    auto* one = GameObject::Create("one")->AddComponent<BillboardOne>();
    one->theMesh = mesh;
    one->theBB = bb;
    one->SetBB();
    EXPECT_FALSE(mesh->activeSelf());
    EXPECT_TRUE(bb->activeSelf());
    bb->SetActive(false);  // changed by someone else
    one->SetBB();           // same state: left alone
    EXPECT_FALSE(bb->activeSelf());
    one->SetMESH();
    EXPECT_TRUE(mesh->activeSelf());
    one->SetNO();
    EXPECT_FALSE(mesh->activeSelf());
    EXPECT_FALSE(bb->activeSelf());
}

TEST_F(Behaviours, RotatorsTurnAtTheirRates) {
    GameObject* spinner = GameObject::Create("spinner");
    spinner->AddComponent<RotateY>();
    GameObject* mill = GameObject::Create("mill");
    mill->AddComponent<Muehlenrad>();
    GameObject* swing = GameObject::Create("swing");
    swing->transform().setEulerAngles({0, 10, 0});
    swing->AddComponent<SinRotate>();
    rt.step(0.02f);  // Start runs before the first Update
    const float before = spinner->transform().eulerAngles().y;
    rt.runFrames(9, 0.02f);  // 0.18 s at 500 deg/s = 90 degrees
    EXPECT_NEAR(eng::deltaAngle(before, spinner->transform().eulerAngles().y), 90.f, 0.5f);
    EXPECT_NEAR(mill->transform().localEulerAngles().z, 50.f * 0.2f, 0.05f);
    // After pi/2 s the swing is at its extreme: initial yaw + 45.
    rt.runFrames(int(1.5707964f / 0.02f) - 10, 0.02f);
    EXPECT_NEAR(swing->transform().localEulerAngles().y, 55.f, 0.6f);
}

TEST_F(Behaviours, BillboardsFollowTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 2, 0});
    cam->transform().setEulerAngles({10, 30, 0});
    GameObject* look = GameObject::Create("sign");
    look->AddComponent<BillboardLook>();
    look->transform().setPosition({5, 0, 20});
    GameObject* tree = GameObject::Create("tree");
    tree->AddComponent<BillBoardY>()->OffsetY = 15.f;
    tree->transform().setPosition({10, 0, 0});  // bearing 90 from +z, 60 right of a camera facing 30
    tree->transform().setEulerAngles({0, 0, 5});
    rt.step(0.02f);
    rt.step(0.02f);
    const eng::Vec3 f = look->transform().forward(), cf = cam->transform().forward();
    EXPECT_NEAR(glm::dot(f, cf), 1.f, 1e-4f);
    eng::Vec3 e = tree->transform().eulerAngles();
    EXPECT_NEAR(eng::deltaAngle(e.y, -60.f - 15.f), 0.f, 0.05f);
    EXPECT_NEAR(e.z, 5.f, 0.05f);  // roll kept
}
