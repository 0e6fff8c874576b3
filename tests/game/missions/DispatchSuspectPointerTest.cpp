// The on-screen pointer to the suspect: hidden while the roof beacon is in
// view, at the edge to turn to otherwise, and inert once it has no target.
#include <gtest/gtest.h>

#include "tests/game/missions/DispatchFixture.h"

namespace dispatch_test {
namespace {

class SuspectPointer : public ::testing::Test {
protected:
    SuspectPointer() {
        Config::ResetToInitialValues();
        eng::Screen::set(1280, 720, 96);
        eng::Runtime::Batch batch;
        // The camera at the origin, looking north (+z).
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>()->fieldOfView = 60;
        target = eng::GameObject::Create("RoofBeacon");
        pointer = buildPointer();
    }
    ~SuspectPointer() override { Config::ResetToInitialValues(); }

    void aimAt(const eng::Vec3& at) {
        target->transform().setPosition(at);
        pointer->InitSetTarget(target);
        pointer->Show(true);
    }
    void frames(int n) { rt.runFrames(n, 1.f / 60); }
    eng::ui::Image* image() const { return pointer->alertImage.get(); }
    eng::Vec2 anchored() const { return pointer->thisTransform->anchoredPosition; }

    eng::Runtime rt;
    eng::GameObject* target = nullptr;
    ArrestBeacon* pointer = nullptr;
};

TEST_F(SuspectPointer, SitsAtTheEdgeToTurnToAndHidesWhileTheTargetIsInView) {
    constexpr int kLeft = 0, kInView = 1, kRight = 2;
    const float w = 1280, half = 75.f * 720 / 1080;  // the 1080-line canvas at 720 lines: 150 units are 100 px
    const struct {
        const char* what;
        eng::Vec3 at;
        int status;
        bool shown;
        float x;  // screen pixels, when shown
    } cases[] = {
        {"ahead", {0, 0, 50}, kInView, false, 0},
        {"ahead, high above the view still counts as in view", {0, 80, 50}, kInView, false, 0},
        {"off to the right", {100, 0, 20}, kRight, true, w - half},
        {"off to the left", {-100, 0, 20}, kLeft, true, half},
        {"behind on the right", {30, 0, -40}, kRight, true, w - half},
        {"behind on the left", {-30, 0, -40}, kLeft, true, half},
        {"straight behind, a touch right", {0.5f, 0, -40}, kRight, true, w - half},
    };
    for (const auto& c : cases) {
        aimAt(c.at);
        EXPECT_EQ(pointer->alertStatus, -1) << c.what;
        frames(1);
        EXPECT_EQ(pointer->alertStatus, c.status) << c.what;
        EXPECT_EQ(image()->enabled(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_NEAR(pointer->sizeUI2, half, 0.01f) << c.what;
            EXPECT_NEAR(pointer->currentUiPos.x, c.x, 0.01f) << c.what;
            EXPECT_NEAR(anchored().x * 720.f / 1080.f, c.x, 0.05f) << c.what;
            EXPECT_EQ(image()->sprite, pointer->alertSpriteStatus[std::size_t(c.status)]) << c.what;
        }
    }
}

TEST_F(SuspectPointer, SlidesTowardsMidHeightAtTheEdge) {
    aimAt({0, 0, 50});  // in view first: the pointer takes the beacon's height on screen
    frames(1);
    pointer->currentUiPos.y = 20;
    target->transform().setPosition({200, 0, 10});
    float last = pointer->currentUiPos.y;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_GT(pointer->currentUiPos.y, last) << i;
        EXPECT_LT(pointer->currentUiPos.y, 360.f) << i;
        last = pointer->currentUiPos.y;
    }
    frames(600);
    EXPECT_NEAR(pointer->currentUiPos.y, 360.f, 0.5f);
}

TEST_F(SuspectPointer, HidingDeactivatesItAndForgetsTheTarget) {
    aimAt({100, 0, 20});
    frames(1);
    ASSERT_TRUE(pointer->gameObject()->activeSelf());
    pointer->Show(false);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    EXPECT_FALSE(pointer->Target);
    // Showing again without a new target keeps it hidden: nothing to point at.
    pointer->Show(true);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
}

TEST_F(SuspectPointer, DoesNothingOnceTheTargetIsGone) {
    aimAt({100, 0, 20});
    frames(1);
    eng::Destroy(target);
    frames(1);  // destroyed at the end of this frame
    const eng::Vec2 before = anchored();
    const int status = pointer->alertStatus;
    frames(30);
    EXPECT_FALSE(pointer->Target);
    EXPECT_EQ(pointer->alertStatus, status);
    EXPECT_EQ(anchored(), before);
    // And a pointer that never had a target does not move either.
    pointer->InitSetTarget(nullptr);
    pointer->gameObject()->SetActive(true);
    frames(5);
    EXPECT_EQ(anchored(), before);
}

}  // namespace
}  // namespace dispatch_test
