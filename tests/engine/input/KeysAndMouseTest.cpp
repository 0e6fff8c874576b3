#include "InputFixture.h"

using eng::Input;
using eng::Key;
using eng::PlatformEvent;

namespace {

TEST_F(InputFixture, KeyEdgesLastOneFrame) {
    inject.pressKey(Key::Space);
    frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetButtonDown("Brake"));
    frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetButton("Brake"));
    inject.releaseKey(Key::Space);
    frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputFixture, TapBetweenTwoFramesStillShowsItsDown) {
    inject.pressKey(Key::Escape);
    inject.releaseKey(Key::Escape);
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(InputFixture, KeyRepeatIsNotANewPress) {
    inject.pressKey(Key::F12);
    frame();
    PlatformEvent repeat;
    repeat.kind = PlatformEvent::Kind::KeyDown;
    repeat.key = Key::F12;
    repeat.repeat = true;
    input.handleEvent(repeat);
    frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::F12));
    EXPECT_TRUE(Input::GetKey(Key::F12));
}

TEST_F(InputFixture, PadButtonAndKeyboardShareAKey) {
    inject.pressKey(Key::Space);
    inject.padButton(0, eng::GamepadButton::A, true);
    frame();
    inject.releaseKey(Key::Space);
    frame();
    EXPECT_TRUE(Input::GetButton("Brake"));  // the pad still holds it
    EXPECT_FALSE(Input::GetButtonUp("Brake"));
    inject.padButton(0, eng::GamepadButton::A, false);
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
    inject.padButton(0, eng::GamepadButton::Back, true);
    frame();
    EXPECT_TRUE(Input::backKeyDown());
}

TEST_F(InputFixture, LosingFocusReleasesWhatWasHeld) {
    inject.pressKey(Key::RightArrow);
    inject.pressMouseButton(0, {10, 10});
    frame();
    inject.loseFocus();
    frame();
    EXPECT_FALSE(Input::GetKey(Key::RightArrow));
    EXPECT_TRUE(Input::GetKeyUp(Key::RightArrow));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
}

TEST_F(InputFixture, MousePositionHasItsOriginBottomLeft) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::MouseMove;
    e.position = {100, 30};  // 30 px below the top edge
    input.handleEvent(e);
    frame();
    EXPECT_EQ(Input::mousePosition(), eng::Vec2(100, 450));
    inject.moveMouse({130, 440});
    frame();
    EXPECT_EQ(Input::mouseDelta(), eng::Vec2(30, -10));
    frame();
    EXPECT_EQ(Input::mouseDelta(), eng::Vec2(0, 0));
}

TEST_F(InputFixture, MouseButtonsUseLeftRightMiddleNumbering) {
    // The platform numbers them as the game does (SDL's own order is checked in its translator's test).
    for (int button : {0, 1, 2, 3, 4}) {
        PlatformEvent e;
        e.kind = PlatformEvent::Kind::MouseButtonDown;
        e.button = button;
        e.position = {40, 80};
        input.handleEvent(e);
        frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(button)) << button;
        EXPECT_EQ(Input::mousePosition(), eng::Vec2(40, 400));
        e.kind = PlatformEvent::Kind::MouseButtonUp;
        input.handleEvent(e);
        frame();
        EXPECT_TRUE(Input::GetMouseButtonUp(button)) << button;
    }
}

TEST_F(InputFixture, WheelScrollsAndKeepsThePointerWhereItIs) {
    inject.moveMouse({10, 20});
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::MouseWheel;
    e.position = {300, 100};
    e.scroll = {0, 2};
    input.handleEvent(e);
    input.handleEvent(e);
    frame();
    EXPECT_EQ(Input::mouseScrollDelta(), eng::Vec2(0, 4));
    EXPECT_EQ(Input::mousePosition(), eng::Vec2(10, 20));
    frame();
    EXPECT_EQ(Input::mouseScrollDelta(), eng::Vec2(0, 0));
}

TEST_F(InputFixture, KeysTheGameDoesNotNameAndTextAreIgnored) {
    PlatformEvent none;
    none.kind = PlatformEvent::Kind::KeyDown;
    input.handleEvent(none);
    PlatformEvent text;
    text.kind = PlatformEvent::Kind::Text;
    text.text = "w";
    EXPECT_TRUE(input.handleEvent(text).empty());
    frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST(InputWithoutSystem, ReadsAsNothingPressed) {
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::mousePosition(), eng::Vec2(0, 0));
}

}  // namespace
