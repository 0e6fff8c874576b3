// The platform's SDL translator: SDL's events in, PlatformEvents out, and the
// one window-to-pixel conversion of the mouse. Events go through SDL's own
// queue (SDL_PushEvent), so no window or display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/scene/Runtime.h"

using namespace eng;
using K = PlatformEvent::Kind;

namespace {

// Hand-made SDL events go into SDL's own queue, the translator turns them into PlatformEvents, and
// the tests compare those with what the engine expects. The fixture holds the window metrics that
// the translator asks for through a callback, so a test can change the window's size between
// events. A test first pushes everything it needs, then drains the queue once and checks number,
// order and content. The mouse test carries the result on through InputSystem and a Runtime frame
// to the Input queries.
class PlatformSdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "SDL events: " << SDL_GetError();
        // Set only after the subsystem came up: TearDown also runs when SetUp skips, and must not
        // quit what was never started.
        eventsUp_ = true;
        SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);  // SDL turns text on with the video subsystem
        // The tests count events exactly, so anything already queued by the start-up or an earlier
        // test has to go first.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Screen is shared by the whole process. Its height of 480 is the one the flipped mouse
        // positions are reckoned from.
        Screen::set(metrics.drawableWidth, metrics.drawableHeight, 96);
    }
    void TearDown() override {
        if (eventsUp_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // SDL copies the event into its queue, so the address of the parameter is enough.
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. The assertion leaves only this helper, not the calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // The state is SDL's mask of held buttons, not a button number; which is the mouse's id, where
    // SDL_TOUCH_MOUSEID marks a mouse event made from a touch.
    void mouseMotion(int x, int y, Uint32 state = 0, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        e.motion.which = which;
        push(e);
    }
    void mouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        push(e);
    }
    // Only the keycode is filled in and the scancode stays zero, so the translator has to go by
    // the layout's key, not by its place on the keyboard.
    void key(bool down, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    // Polls until the queue is empty. An event that translates to nothing adds nothing to the
    // list, yet must not end the loop: the events queued behind it are still expected.
    std::vector<PlatformEvent> drain() {
        std::vector<PlatformEvent> out;
        while (translator.poll(out)) {}
        return out;
    }

    // A high-density screen: the drawable has twice the window's size.
    WindowMetrics metrics{400, 240, 800, 480};
    // The callback reads the metrics at the time of the call, not a copy from construction, so a
    // test may assign new ones later. The metrics are declared first and therefore exist before
    // the translator does.
    SdlEventTranslator translator{[this] { return metrics; }};

private:
    bool eventsUp_ = false;
};

}  // namespace

TEST(PlatformWindowToPixels, ScalesByTheDrawableOverTheWindowSize) {
    EXPECT_EQ(windowToPixels({100, 30}, {400, 240, 800, 480}), Vec2(200, 60));
    EXPECT_EQ(windowToPixels({100, 30}, {400, 240, 400, 240}), Vec2(100, 30));
    // A factor that is not whole: 1200 / 800 = 1.5, so 100 becomes 150 and 30 becomes 45.
    EXPECT_EQ(windowToPixels({100, 30}, {800, 600, 1200, 900}), Vec2(150, 45));
    EXPECT_EQ(windowToPixels({100, 30}, {}), Vec2(100, 30)) << "unknown sizes leave the point alone";
}

TEST_F(PlatformSdlEvents, OnAHighDensityScreenTheMouseIsScaledExactlyOnce) {
    // Drawable 800 x 480 for a window of 400 x 240: window point (100, 30) is pixel (200, 60).
    Runtime rt;
    InputSystem input;
    mouseMotion(100, 30);
    std::vector<PlatformEvent> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, Vec2(200, 60));
    for (const PlatformEvent& e : events) input.handleEvent(e);
    rt.runFrames(1, 0.02f);
    // SDL counts y from the top, Input from the bottom: 480 - 60 = 420. A second scaling would
    // show at once, as x would be 400.
    EXPECT_EQ(Input::mousePosition(), Vec2(200, 480 - 60)) << "the input module must not scale it again";

    mouseButton(true, SDL_BUTTON_LEFT, 150, 60);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    // These fields exist in SDL's wheel event only from 2.26 on, so both the filling and the
    // position check are compiled under the same condition.
    wheel.wheel.mouseX = 150;
    wheel.wheel.mouseY = 60;
#endif
    push(wheel);
    events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, K::MouseButtonDown);
    EXPECT_EQ(events[0].position, Vec2(300, 120));
#if SDL_VERSION_ATLEAST(2, 26, 0)
    EXPECT_EQ(events[1].position, Vec2(300, 120));
#endif
    EXPECT_EQ(events[1].scroll, Vec2(0, 1));
    for (const PlatformEvent& e : events) input.handleEvent(e);
    rt.runFrames(1, 0.02f);
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 480 - 120));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 1));
}

TEST_F(PlatformSdlEvents, FingersBecomeDrawablePixels) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 5;
    e.tfinger.fingerId = 123456789;
    // SDL gives finger positions as fractions of the window from 0 to 1, so they are multiplied by
    // the drawable size alone: 0.25 * 800 = 200 and 0.25 * 480 = 120.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;  // a quarter down from the top
    push(e);
    e.type = SDL_FINGERUP;
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;  // SDL's own touch made from the mouse
    push(e);
    const std::vector<PlatformEvent> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, K::FingerDown);
    EXPECT_EQ(events[0].device, 5);
    EXPECT_EQ(events[0].finger, 123456789);
    EXPECT_EQ(events[0].position, Vec2(200, 120));
    EXPECT_FALSE(events[0].emulated);
    EXPECT_EQ(events[1].kind, K::FingerUp);
    EXPECT_TRUE(events[1].emulated);
}

TEST_F(PlatformSdlEvents, MouseButtonsAreNumberedLeftRightMiddle) {
    const struct {
        Uint8 sdl;
        int button;
    } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}, {SDL_BUTTON_X2, 4}};
    for (const auto& c : cases) mouseButton(true, c.sdl, 0, 0);
    mouseButton(true, 9, 0, 0);  // past the fifth: not a button the game knows
    mouseButton(false, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID);
    mouseMotion(1, 1, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK);
    const std::vector<PlatformEvent> events = drain();
    // Five presses, one release and one motion; button 9 leaves no event behind.
    ASSERT_EQ(events.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].kind, K::MouseButtonDown);
        EXPECT_EQ(events[i].button, cases[i].button) << int(cases[i].sdl);
        EXPECT_FALSE(events[i].emulated);
    }
    // Bit n stands for engine button n. Five presses without a release set bits 0 to 4, which is
    // 0x1f; releasing the left button then clears bit 0 and leaves 0x1e.
    EXPECT_EQ(events[4].buttons, 0x1fu);
    EXPECT_EQ(events[5].kind, K::MouseButtonUp);
    EXPECT_TRUE(events[5].emulated) << "a mouse event SDL made from a touch";
    EXPECT_EQ(events[5].buttons, 0x1eu);
    // A motion takes the held buttons from its own state, not from the presses before it. SDL's
    // mask for left and right is 1 | 4 = 5, and the engine's numbering, with right as button 1,
    // makes it 1 | 2 = 3.
    EXPECT_EQ(events[6].buttons, 0x3u) << "left and right held";
}

TEST_F(PlatformSdlEvents, KeysFollowTheLayoutAndRepeatsAreMarked) {
    key(true, SDLK_w);
    key(true, SDLK_w, true);
    key(false, SDLK_w);
    key(true, SDLK_AC_BACK);  // Android's back button
    key(true, SDLK_KP_ENTER);
    key(true, SDLK_F12);
    key(true, SDLK_CAPSLOCK);  // not a key the game names
    const std::vector<PlatformEvent> events = drain();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, K::KeyDown);
    EXPECT_EQ(events[0].key, Key::W);
    EXPECT_FALSE(events[0].repeat);
    EXPECT_TRUE(events[1].repeat);
    EXPECT_EQ(events[2].kind, K::KeyUp);
    EXPECT_EQ(events[3].key, Key::Escape);
    EXPECT_EQ(events[4].key, Key::Return);
    EXPECT_EQ(events[5].key, Key::F12);
}

TEST_F(PlatformSdlEvents, TextArrivesAsUtf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xc3\xa9", sizeof e.text.text);
    push(e);
    const std::vector<PlatformEvent> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, K::Text);
    EXPECT_EQ(events[0].text, "\xc3\xa9");
}

TEST_F(PlatformSdlEvents, WindowAndLifeCycleEvents) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The window events here carry no size, so the translator must ask for the metrics while
    // translating. The resize reports the drawable's 1000 x 600, not the window's 500 x 300.
    metrics = {500, 300, 1000, 600};
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    windowEvent(SDL_WINDOWEVENT_MOVED);  // of no interest
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    push(SDL_QUIT);
    const std::vector<PlatformEvent> events = drain();
    const std::vector<K> kinds = {K::WindowFocusLost, K::WindowMinimised,   K::AppBackground, K::AppForeground,
                                  K::WindowRestored,  K::WindowFocusGained, K::WindowResized, K::WindowClose,
                                  K::Quit};
    ASSERT_EQ(events.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(events[i].kind, kinds[i]) << i;
    EXPECT_EQ(events[6].width, 1000);
    EXPECT_EQ(events[6].height, 600);
}

TEST_F(PlatformSdlEvents, GamepadAxesButtonsAndRemoval) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The raw range is lopsided, -32768 to 32767, yet both ends must give exactly -1 and 1. One
    // plain divisor cannot do that: -32768 / 32767 is about -1.00003, outside what EXPECT_FLOAT_EQ
    // accepts.
    e.caxis.value = -32768;
    push(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    e.caxis.value = 32767;
    push(e);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.which = 7;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    push(b);
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 7;
    push(gone);
    SDL_Event sensor{};
    sensor.type = SDL_SENSORUPDATE;
    sensor.sensor.which = 42;  // no accelerometer of ours
    push(sensor);
    const std::vector<PlatformEvent> events = drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, K::GamepadAxisMotion);
    EXPECT_EQ(events[0].pad, 7);
    EXPECT_EQ(events[0].axis, GamepadAxis::LeftX);
    EXPECT_FLOAT_EQ(events[0].value, -1.f);
    EXPECT_EQ(events[1].axis, GamepadAxis::TriggerRight);
    EXPECT_FLOAT_EQ(events[1].value, 1.f);
    EXPECT_EQ(events[2].kind, K::GamepadButtonDown);
    EXPECT_EQ(events[2].padButton, GamepadButton::Back);
    EXPECT_EQ(events[3].kind, K::GamepadRemoved);
    EXPECT_EQ(events[3].pad, 7);
}
