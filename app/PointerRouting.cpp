#include "app/PointerRouting.h"

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiSystem.h"

void routePointerEvent(const SDL_Event& e, eng::UiSystem& ui) {
    using eng::PointerEvent;
    using eng::PointerPhase;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ui.pointerEvent({PointerEvent::kMouse, float(e.button.x), float(e.button.y), PointerPhase::Began});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ui.pointerEvent({PointerEvent::kMouse, float(e.button.x), float(e.button.y), PointerPhase::Ended});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                ui.pointerEvent({PointerEvent::kMouse, float(e.motion.x), float(e.motion.y), PointerPhase::Moved});
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            ui.scrollEvent(float(x), float(y), float(e.wheel.y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come normalised to the window; the UI works in pixels.
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Began
                                       : e.type == SDL_FINGERUP ? PointerPhase::Ended
                                                                : PointerPhase::Moved;
            const int id = int(e.tfinger.fingerId & 0x7fffffff);
            ui.pointerEvent({id, e.tfinger.x * float(eng::Screen::width()), e.tfinger.y * float(eng::Screen::height()), phase});
            break;
        }
        default:
            break;
    }
}
