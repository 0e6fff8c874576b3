#pragma once
// Turns the input module's decoded mouse and finger events into the UI's
// pointer events, so the UI and eng::Input see the same fingers with the same
// ids. Events the platform made from another device (a touch's mouse events,
// the mouse playing a finger with --touch) are left out: the UI sees that
// contact already.
#include <optional>

#include "engine/input/InputEvent.h"
#include "engine/ui/PointerEvent.h"

namespace eng {
class UiSystem;
}

// The UI's pointer event for one input event (pixels from the top-left of a
// screen `screenHeight` tall), or nothing for events the UI does not take.
std::optional<eng::PointerEvent> uiPointerFor(const eng::InputEvent& e, int screenHeight);

// Pointer events and the mouse wheel go to the UI; other events are ignored.
void routePointerEvent(const eng::InputEvent& e, eng::UiSystem& ui);
