#include "app/ApplicationEvents.h"

#include "engine/scene/Runtime.h"

void ApplicationEvents::setPaused(bool paused) {
    // Minimising twice, or a phone's background event after a minimise, is one pause.
    if (paused == paused_) return;
    paused_ = paused;
    runtime_.sendApplicationPause(paused);
}

void ApplicationEvents::handle(const eng::PlatformEvent& e) {
    using K = eng::PlatformEvent::Kind;
    switch (e.kind) {
        case K::AppBackground:
        case K::WindowMinimised: setPaused(true); break;
        case K::AppForeground:
        case K::WindowRestored: setPaused(false); break;
        case K::WindowFocusGained: runtime_.sendApplicationFocus(true); break;
        case K::WindowFocusLost: runtime_.sendApplicationFocus(false); break;
        default: break;
    }
}
