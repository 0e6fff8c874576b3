#include "engine/platform/Platform.h"

#include <chrono>
#include <thread>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/SdlWindow.h"
#include "engine/scene/Runtime.h"

namespace eng {

Platform::Platform() : renderer_(std::make_unique<Renderer>(false)) {}

Platform::~Platform() {
    detach();
    // GL objects go before the context that owns them.
    renderer_.reset();
    offscreen_.reset();
    closeWindow();
}

void Platform::closeWindow() {
    // Opened gamepads and sensors go before the subsystems the window brought up.
    events_.reset();
    window_.reset();
}

bool Platform::openWindow(const PlatformOptions& o) {
    window_ = std::make_unique<SdlWindow>();
    if (!window_->create(o.title, o.width, o.height, o.vsync)) {
        window_.reset();
        return false;
    }
    events_ = std::make_unique<SdlEventTranslator>([this] { return windowMetrics(); });
    dpi_ = o.dpi > 0.f ? o.dpi : window_->dpi();
    if (o.fullscreen) window_->setFullscreen(true);
    return true;
}

bool Platform::openOffscreen(const PlatformOptions& o) {
    offscreen_ = std::make_unique<OffscreenContext>();
    if (!offscreen_->create(o.width, o.height)) {
        offscreen_.reset();
        return false;
    }
    offscreenW_ = std::max(1, o.width);
    offscreenH_ = std::max(1, o.height);
    dpi_ = o.dpi > 0.f ? o.dpi : 96.f;
    return true;
}

bool Platform::open(const PlatformOptions& o) {
    detach();
    renderer_.reset();
    offscreen_.reset();
    closeWindow();
    PlatformMode m = o.mode;
    if (m == PlatformMode::Windowed && !openWindow(o)) {
        if (!o.fallBack) return false;
        logLine("platform: no window; drawing off screen instead");
        m = PlatformMode::Offscreen;
    }
    if (m == PlatformMode::Offscreen && !offscreen_ && !openOffscreen(o)) {
        if (!o.fallBack) return false;
        logLine("platform: no off-screen GL; running headless (nothing is drawn)");
        m = PlatformMode::Headless;
    }
    mode_ = m;
    if (m == PlatformMode::Headless) dpi_ = o.dpi > 0.f ? o.dpi : 96.f;
    renderer_ = std::make_unique<Renderer>(m != PlatformMode::Headless);
    if (m != PlatformMode::Headless && !renderer_->hasGL()) logLine("platform: renderer could not start; frames stay empty");
    if (offscreen_) renderer_->setTargetFramebuffer(offscreen_->framebuffer());
    renderer_->setPresentHook([this] { afterPresent(); });
    if (m == PlatformMode::Headless) Screen::set(std::max(1, o.width), std::max(1, o.height), dpi_);
    else if (offscreen_) Screen::set(offscreenW_, offscreenH_, dpi_);
    updateScreenSize();
    return true;
}

void Platform::attach(Runtime& rt) {
    detach();
    runtime_ = &rt;
    rt.addModule(renderer_.get());
}

void Platform::detach() {
    // The runtime may already be gone if it was destroyed first; modules are
    // only removed from one that is still the current runtime.
    if (runtime_ && Runtime::instance() == runtime_ && renderer_) runtime_->removeModule(renderer_.get());
    runtime_ = nullptr;
}

void Platform::updateScreenSize() {
    if (!window_) return;
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    if (w > 0 && h > 0) Screen::set(w, h, dpi_);
    Screen::setFullScreen(window_->fullscreen());
}

WindowMetrics Platform::windowMetrics() const {
    WindowMetrics m;
    if (window_) {
        window_->windowSize(m.width, m.height);
        window_->drawableSize(m.drawableWidth, m.drawableHeight);
    }
    return m;
}

bool Platform::pumpEvents() {
    if (!window_ || !events_) return true;
    bool keepRunning = true;
    std::vector<PlatformEvent> batch;
    for (;;) {
        batch.clear();
        if (!events_->poll(batch)) break;
        for (const PlatformEvent& e : batch) {
            switch (e.kind) {
                case PlatformEvent::Kind::Quit: keepRunning = false; break;
                case PlatformEvent::Kind::WindowResized: updateScreenSize(); break;
                case PlatformEvent::Kind::KeyDown:
                    if (e.repeat) break;
                    if (e.key == Key::F11) toggleFullscreen();
                    if (e.key == Key::F12) requestScreenshot();
                    break;
                default: break;
            }
            lastEvent_ = std::chrono::steady_clock::now();
            if (handler_) handler_(e);
        }
    }
    return keepRunning;
}

double Platform::secondsSinceLastEvent() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - lastEvent_).count();
}

void Platform::waitForEvent(double seconds) {
    if (seconds <= 0) return;
    if (events_) events_->waitForEvent(int(seconds * 1000.0));
    else std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Platform::toggleFullscreen() {
    if (!window_) return;
    window_->setFullscreen(!window_->fullscreen());
    updateScreenSize();
}

void Platform::requestScreenshot() {
    if (!hasGL()) {
        logLine("platform: headless, no screenshot");
        return;
    }
    screenshotPending_ = true;
    renderer_->requestCapture();
}

void Platform::resize(int width, int height) {
    if (!offscreen_) return;
    offscreenW_ = std::clamp(width, 1, 8192);
    offscreenH_ = std::clamp(height, 1, 8192);
    offscreen_->resize(offscreenW_, offscreenH_);
    renderer_->setTargetFramebuffer(offscreen_->framebuffer());
    Screen::set(offscreenW_, offscreenH_, dpi_);
}

void Platform::afterPresent() {
    if (screenshotPending_ && renderer_->hasCapture()) {
        screenshotPending_ = false;
        std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        char stamp[32] = {};
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        std::string path = (DataFolder::path() / (std::string("screenshot-") + stamp + ".png")).string();
        if (savePng(renderer_->takeCapture(), path)) logLine("platform: screenshot saved to " + path);
    }
    if (window_) window_->swap();
}

bool Platform::savePng(const Image& frame, const std::string& path) {
    if (frame.empty()) {
        logLine("platform: no frame to save as " + path);
        return false;
    }
    std::vector<std::uint8_t> png = encodePng(frame);
    if (png.empty()) {
        logLine("platform: PNG encoding failed for " + path);
        return false;
    }
    return writeFileAtomic(path, png);
}

}  // namespace eng
