#include "app/ApplicationEvents.h"

#include <SDL.h>

#include "engine/scene/Runtime.h"

void ApplicationEvents::setPaused(bool paused) {
    // Minimising twice, or a phone's background event after a minimise, is one pause.
    if (paused == paused_) return;
    paused_ = paused;
    runtime_.sendApplicationPause(paused);
}

void ApplicationEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: setPaused(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: runtime_.sendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: runtime_.sendApplicationFocus(false); break;
                default: break;
            }
            break;
        default: break;
    }
}
