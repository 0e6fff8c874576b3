#pragma once
// What the game does with each platform event, in one place for the window
// and for scripted sessions: the input module decodes it once, the UI gets
// the decoded pointers (same fingers, same ids), the app's life cycle the
// window's pause and focus.
#include "engine/platform/PlatformEvent.h"

namespace eng {
class InputSystem;
class UiSystem;
}  // namespace eng
class ApplicationEvents;

class EventDelivery {
public:
    EventDelivery(eng::InputSystem& input, eng::UiSystem& ui, ApplicationEvents& lifecycle)
        : input_(input), ui_(ui), lifecycle_(lifecycle) {}
    void operator()(const eng::PlatformEvent& e);

private:
    eng::InputSystem& input_;
    eng::UiSystem& ui_;
    ApplicationEvents& lifecycle_;
};
