#include "InputFixture.h"
#include "engine/core/Log.h"

using eng::Input;
using eng::InputEvent;
using eng::PlatformEvent;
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

TEST_F(InputFixture, PlatformTouchCoordinatesAreFlippedToBottomLeft) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::FingerDown;
    e.device = 5;
    e.finger = 123456789;  // platform ids can be anything; the game sees a small one
    e.position = {200, 120};  // a quarter down from the top
    input.handleEvent(e);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    expectNear(Input::GetTouch(0).position, {200, 360});
}

TEST_F(InputFixture, EveryTouchDeviceSharesOneSmallIdScheme) {
    auto finger = [&](PlatformEvent::Kind kind, std::int64_t device, std::int64_t id) {
        PlatformEvent e;
        e.kind = kind;
        e.device = device;
        e.finger = id;
        e.position = {100, 100};
        return input.handleEvent(e);
    };
    const int injected = inject.beginTouch({10, 10});
    auto down = finger(PlatformEvent::Kind::FingerDown, 9, -77);  // another screen, another id space
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, InputEvent::Kind::FingerDown);
    EXPECT_EQ(down[0].finger, injected + 1);
    EXPECT_EQ(input.translator().fingerIdOf(9, -77), injected + 1);
    EXPECT_TRUE(finger(PlatformEvent::Kind::FingerMove, 9, 1).empty()) << "a finger never seen going down";

    Input::setMouseAsTouch(true);
    inject.pressMouseButton(0, {50, 60});  // the mouse takes the next free id
    frame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(2).fingerId, injected + 2);

    finger(PlatformEvent::Kind::FingerUp, 9, -77);
    EXPECT_EQ(input.translator().fingerIdOf(9, -77), -1);
}

TEST_F(InputFixture, DecodedEventsAreHandedBackMarkedWhenTheMousePlaysAFinger) {
    Input::setMouseAsTouch(true);
    PlatformEvent press;
    press.kind = PlatformEvent::Kind::MouseButtonDown;
    press.button = 0;
    press.position = {50, 80};
    auto decoded = input.handleEvent(press);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0].kind, InputEvent::Kind::MouseButtonDown);
    EXPECT_FALSE(decoded[0].emulated);
    EXPECT_EQ(decoded[1].kind, InputEvent::Kind::FingerDown);
    EXPECT_TRUE(decoded[1].emulated);
    EXPECT_EQ(decoded[1].finger, 0);
    expectNear(decoded[1].position, {50, 400});

    // Mouse events the platform made from a touch never play a finger a second time.
    PlatformEvent fromTouch = press;
    fromTouch.kind = PlatformEvent::Kind::MouseMove;
    fromTouch.emulated = true;
    decoded = input.handleEvent(fromTouch);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].kind, InputEvent::Kind::MouseMove);
    EXPECT_TRUE(decoded[0].emulated);
    // Nor do the platform's own mouse-made touches.
    PlatformEvent fromMouse;
    fromMouse.kind = PlatformEvent::Kind::FingerDown;
    fromMouse.emulated = true;
    EXPECT_TRUE(input.handleEvent(fromMouse).empty());

    // Focus loss cancels the mouse's finger where it was.
    decoded = input.handleEvent([] {
        PlatformEvent e;
        e.kind = PlatformEvent::Kind::WindowFocusLost;
        return e;
    }());
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0].kind, InputEvent::Kind::FocusLost);
    EXPECT_EQ(decoded[1].kind, InputEvent::Kind::FingerCancel);
    EXPECT_TRUE(decoded[1].emulated);
    expectNear(decoded[1].position, {50, 400});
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
