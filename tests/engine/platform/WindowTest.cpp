// A real window: runs only where a display server is reachable (e.g. under
// xvfb-run); CI machines without one skip it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
// Mesa's GLX driver and D-Bus (used by SDL) keep a few allocations for the
// life of the process. Pinning their libraries keeps them loaded, so the leak
// report can name them and the suppression file (lsan.supp) can match.
void pinDriverLibraries() {
    for (const char* lib : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libdbus-1.so.3"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
}

// A 320 x 240 window that must really be a window (no falling back).
bool openSmallWindow(Platform& platform) {
    PlatformOptions o;
    o.width = 320;
    o.height = 240;
    o.vsync = false;
    o.fallBack = false;
    return platform.open(o);
}

// A camera that clears the whole frame to red.
void redCamera() {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = Color::red();
}
}  // namespace

TEST(Window, OpensDrawsAndTogglesFullscreen) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display server";
    pinDriverLibraries();
    Runtime rt;
    Platform platform;
    ASSERT_TRUE(openSmallWindow(platform));
    platform.attach(rt);
    EXPECT_EQ(platform.mode(), PlatformMode::Windowed);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    redCamera();
    platform.renderer().requestCapture();
    EXPECT_TRUE(platform.pumpEvents());
    rt.step(0.02f);
    Image shot = platform.renderer().takeCapture();
    ASSERT_EQ(shot.width, 320);
    EXPECT_GT(shot.at(160, 120)[0], 240);
    EXPECT_LT(shot.at(160, 120)[1], 10);

    platform.toggleFullscreen();
    for (int i = 0; i < 10; ++i) {
        platform.pumpEvents();
        rt.step(0.02f);
    }
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_GE(Screen::width(), 320);
    platform.toggleFullscreen();
    platform.pumpEvents();
    EXPECT_FALSE(Screen::fullScreen());
}

// The pump hands the handler engine events (SDL's own are pushed into its
// queue here, as a device would).
TEST(Window, EventsReachTheHandlerInDrawablePixelsAndQuitStopsThePump) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display server";
    pinDriverLibraries();
    Platform platform;
    ASSERT_TRUE(openSmallWindow(platform));
    std::vector<PlatformEvent> seen;
    platform.setEventHandler([&](const PlatformEvent& e) { seen.push_back(e); });
    EXPECT_TRUE(platform.pumpEvents());  // whatever the window system sent on opening

    seen.clear();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 30;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    EXPECT_TRUE(platform.pumpEvents());
    const PlatformEvent* move = nullptr;
    for (const PlatformEvent& e : seen)
        if (e.kind == PlatformEvent::Kind::MouseMove) move = &e;
    ASSERT_NE(move, nullptr);
    // The window's points map onto the drawable as the screen counts it.
    EXPECT_FLOAT_EQ(move->position.x, 40.f * float(Screen::width()) / 320.f);
    EXPECT_FLOAT_EQ(move->position.y, 30.f * float(Screen::height()) / 240.f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(platform.pumpEvents());
}

namespace {
// Pumps and draws until the screen reports the wanted size (a window system
// may answer a switch a few events later), at most about a second.
bool settlesAt(Platform& platform, Runtime& rt, int w, int h) {
    for (int i = 0; i < 50; ++i) {
        platform.pumpEvents();
        rt.step(0.02f);
        if (Screen::width() == w && Screen::height() == h) return true;
        SDL_Delay(20);
    }
    return false;
}

// The frame is the screen's size and drawn corner to corner: the viewport and
// the window's own surface followed the switch.
void expectDrawnCornerToCorner(Platform& platform, Runtime& rt, int w, int h) {
    platform.renderer().requestCapture();
    rt.step(0.02f);
    Image shot = platform.renderer().takeCapture();
    ASSERT_EQ(shot.width, w);
    ASSERT_EQ(shot.height, h);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{w - 2, h - 2}, std::pair{w - 2, 1}, std::pair{w / 2, h / 2}}) {
        EXPECT_GT(shot.at(x, y)[0], 240) << x << "," << y;
        EXPECT_LT(shot.at(x, y)[1], 10) << x << "," << y;
    }
}
}  // namespace

// Full screen and back, twice over: also on a bare X server (no window
// manager), the window comes back at its old size and the whole of it is drawn.
TEST(Window, FullscreenTwiceGivesBackTheWindowAtItsOldSize) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display server";
    pinDriverLibraries();
    Runtime rt;
    Platform platform;
    ASSERT_TRUE(openSmallWindow(platform));
    platform.attach(rt);
    redCamera();
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    unsigned changes = Screen::changeCount();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        platform.toggleFullscreen();
        EXPECT_TRUE(settlesAt(platform, rt, desktop.w, desktop.h)) << Screen::width() << "x" << Screen::height();
        EXPECT_TRUE(Screen::fullScreen());
        EXPECT_GT(Screen::changeCount(), changes);
        changes = Screen::changeCount();
        expectDrawnCornerToCorner(platform, rt, desktop.w, desktop.h);

        platform.toggleFullscreen();
        EXPECT_TRUE(settlesAt(platform, rt, 320, 240)) << Screen::width() << "x" << Screen::height();
        EXPECT_FALSE(Screen::fullScreen());
        EXPECT_GT(Screen::changeCount(), changes);
        changes = Screen::changeCount();

        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        expectDrawnCornerToCorner(platform, rt, 320, 240);
    }
}
