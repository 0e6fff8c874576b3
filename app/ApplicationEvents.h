#pragma once
// Turns the platform's window and life-cycle events into the behaviours'
// application pause and focus callbacks.
#include "engine/platform/PlatformEvent.h"

namespace eng {
class Runtime;
}

class ApplicationEvents {
public:
    explicit ApplicationEvents(eng::Runtime& runtime) : runtime_(runtime) {}
    void handle(const eng::PlatformEvent& e);
    bool paused() const { return paused_; }

private:
    void setPaused(bool paused);
    eng::Runtime& runtime_;
    bool paused_ = false;
};
