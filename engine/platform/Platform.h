#pragma once
// Where frames go: a desktop window (SDL2 + GL 3.3 core), an off-screen GL
// context that needs no display server (EGL surfaceless), or nothing at all
// (headless: logic only). The platform owns the renderer for its context and
// writes the drawable size into eng::Screen.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PlatformEvent.h"
#include "engine/render/Renderer.h"

namespace eng {

class OffscreenContext;
class Runtime;
class SdlEventTranslator;
class SdlWindow;
struct WindowMetrics;

enum class PlatformMode { Windowed, Offscreen, Headless };

struct PlatformOptions {
    PlatformMode mode = PlatformMode::Windowed;
    int width = 1280, height = 720;
    std::string title = "Game";  // the app names its window
    bool vsync = true;
    float dpi = 0.f;  // 0: the display's (96 off screen)
    bool fullscreen = false;
    // When the requested mode cannot start, try the next one down (window,
    // off screen, headless) with a log line instead of failing.
    bool fallBack = true;
};

// Reads --offscreen, --headless, --fullscreen, --no-vsync, --screen WxH and
// --dpi D; leaves other arguments to the caller. Malformed values log a line
// and keep the default.
PlatformOptions parsePlatformOptions(int argc, const char* const* argv);

class Platform {
public:
    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // False only when nothing could start (and fallBack was off).
    bool open(const PlatformOptions& options);
    PlatformMode mode() const { return mode_; }
    bool hasGL() const { return mode_ != PlatformMode::Headless; }
    Renderer& renderer() { return *renderer_; }

    // Adds the renderer to the frame loop (and removes it on close).
    void attach(Runtime& runtime);
    void detach();

    // Every event goes to the handler (the input module, the UI, the app's
    // life cycle); F11, F12 and resizes are also acted on here. Events arrive
    // before the frame's Runtime::step, with mouse and finger positions in
    // drawable pixels (as eng::Screen counts), origin top-left.
    using EventHandler = std::function<void(const PlatformEvent&)>;
    void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    // Pumps pending events; false once the user closed the window.
    bool pumpEvents();
    // Since the last event reached the handler (or the platform opened); the
    // loop's idle rate watches it.
    double secondsSinceLastEvent() const;
    // Sleeps up to `seconds`; a window wakes early when an event arrives.
    void waitForEvent(double seconds);

    void toggleFullscreen();
    // Saves the next presented frame as a PNG in the data folder (F12).
    void requestScreenshot();
    // Off screen: a new target size (also updates eng::Screen).
    void resize(int width, int height);

    // Writes a frame as PNG, atomically; logs and returns false on failure.
    static bool savePng(const Image& frame, const std::string& path);

private:
    void afterPresent();
    void updateScreenSize();
    WindowMetrics windowMetrics() const;
    void closeWindow();
    bool openWindow(const PlatformOptions& o);
    bool openOffscreen(const PlatformOptions& o);

    PlatformMode mode_ = PlatformMode::Headless;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlEventTranslator> events_;  // the window's events, while there is one
    std::unique_ptr<OffscreenContext> offscreen_;
    std::unique_ptr<Renderer> renderer_;
    Runtime* runtime_ = nullptr;
    EventHandler handler_;
    bool screenshotPending_ = false;
    std::chrono::steady_clock::time_point lastEvent_ = std::chrono::steady_clock::now();
    float dpi_ = 96.f;
    int offscreenW_ = 0, offscreenH_ = 0;
};

}  // namespace eng
