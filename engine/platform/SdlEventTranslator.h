#pragma once
// Private to engine/platform (and its tests): reads SDL's event queue into
// PlatformEvents. The only place SDL events are decoded and the only place
// mouse positions go from window coordinates to drawable pixels. Owns the
// gamepads and accelerometers it opens. SDL itself stays in the .cpp.
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace eng {

// A window's size in window coordinates (what SDL's mouse events count) and
// in drawable pixels; on a high-density screen the second is larger.
struct WindowMetrics {
    int width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;
};

// A point in window coordinates as drawable pixels (origin top-left in both).
// Unknown sizes leave it as it is.
Vec2 windowToPixels(Vec2 windowPoint, const WindowMetrics& metrics);

class SdlEventTranslator {
public:
    // `metrics` is asked once per event, after SDL has handled it, so a resize
    // is seen by the events that follow it.
    explicit SdlEventTranslator(std::function<WindowMetrics()> metrics);
    ~SdlEventTranslator();
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

    // Takes one event off SDL's queue and appends what it means to `out`
    // (nothing for events the engine has no use for). False once the queue is
    // empty. Opens the accelerometers once SDL's sensor subsystem is up.
    bool poll(std::vector<PlatformEvent>& out);
    // Sleeps until an event is queued or the time is up; the event stays queued.
    void waitForEvent(int milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
