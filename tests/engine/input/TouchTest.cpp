#include <SDL.h>

#include "InputFixture.h"
#include "engine/core/Log.h"

using eng::Input;
using eng::Touch;
using eng::TouchPhase;
using eng::Vec2;

namespace {

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(InputFixture, TouchGoesThroughItsPhases) {
    const int id = inject.beginTouch({100, 50});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, id);
    expectNear(Input::GetTouch(0).position, {100, 50});

    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    inject.moveTouch(id, {110, 70});
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    expectNear(Input::GetTouch(0).deltaPosition, {10, 20});

    inject.endTouch(id, {112, 72});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    expectNear(Input::GetTouch(0).position, {112, 72});

    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, QuickTapShowsBeganThenEnded) {
    const int id = inject.beginTouch({10, 10});
    inject.endTouch(id, {10, 10});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, FreedFingerIdReturnsOnlyAfterItsEndWasShown) {
    const int first = inject.beginTouch({10, 10});
    frame();
    inject.endTouch(first, {10, 10});
    const int second = inject.beginTouch({300, 300});
    EXPECT_EQ(second, first);  // ids are small and reused
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    expectNear(Input::GetTouch(0).position, {300, 300});
}

TEST_F(InputFixture, FingersAreListedInTheOrderTheyWentDown) {
    const int a = inject.beginTouch({10, 10});
    const int b = inject.beginTouch({20, 20});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, a);
    EXPECT_EQ(Input::GetTouch(1).fingerId, b);
    EXPECT_NE(a, b);

    Input::multiTouchEnabled = false;
    EXPECT_EQ(Input::touchCount(), 1);
    Input::multiTouchEnabled = true;
}

TEST_F(InputFixture, SdlTouchCoordinatesAreFlippedToBottomLeft) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 5;
    e.tfinger.fingerId = 123456789;  // platform ids can be anything; the game sees a small one
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;  // a quarter down from the top
    input.handleEvent(e);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    expectNear(Input::GetTouch(0).position, {200, 360});
}

TEST_F(InputFixture, LosingFocusCancelsTouches) {
    inject.beginTouch({10, 10});
    frame();
    inject.loseFocus();
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, MouseActsAsFingerZeroInTouchMode) {
    Input::setMouseAsTouch(true);
    inject.pressMouseButton(0, {50, 60});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // still a mouse too

    inject.moveMouse({80, 60});
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    expectNear(Input::GetTouch(0).position, {80, 60});

    inject.releaseMouseButton(0, {80, 60});
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    inject.moveMouse({90, 60});  // hovering is no touch
    frame(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, RightClickIsNoTouchEvenInTouchMode) {
    Input::setMouseAsTouch(true);
    inject.pressMouseButton(1, {50, 60});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, BadTouchIndexIsLoggedAndDefaulted) {
    eng::LogCapture log;
    frame();
    const Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(log.count("GetTouch"), 1);
}

}  // namespace
