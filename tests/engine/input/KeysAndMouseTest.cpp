#include <SDL.h>

#include "InputFixture.h"

using eng::Input;
using eng::Key;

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
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_F12;
    input.handleEvent(repeat);
    frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::F12));
    EXPECT_TRUE(Input::GetKey(Key::F12));
}

TEST_F(InputFixture, PadButtonAndKeyboardShareAKey) {
    inject.pressKey(Key::Space);
    inject.padButton(0, SDL_CONTROLLER_BUTTON_A, true);
    frame();
    inject.releaseKey(Key::Space);
    frame();
    EXPECT_TRUE(Input::GetButton("Brake"));  // the pad still holds it
    EXPECT_FALSE(Input::GetButtonUp("Brake"));
    inject.padButton(0, SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
    inject.padButton(0, SDL_CONTROLLER_BUTTON_BACK, true);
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
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 30;  // 30 px below the window's top edge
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
    struct Case {
        Uint8 sdl;
        int button;
    };
    for (Case c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = c.sdl;
        input.handleEvent(e);
        frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button)) << int(c.sdl);
        e.type = SDL_MOUSEBUTTONUP;
        input.handleEvent(e);
        frame();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.button)) << int(c.sdl);
    }
}

TEST(InputWithoutSystem, ReadsAsNothingPressed) {
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::mousePosition(), eng::Vec2(0, 0));
}

}  // namespace
