#pragma once
// Turns the platform's mouse and finger events into the UI's pointer events.
union SDL_Event;

namespace eng {
class UiSystem;
}

void routePointerEvent(const SDL_Event& e, eng::UiSystem& ui);
