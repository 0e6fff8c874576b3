#include "app/PointerRouting.h"

#include "engine/core/Screen.h"
#include "engine/ui/UiSystem.h"

std::optional<eng::PointerEvent> uiPointerFor(const eng::InputEvent& e, int screenHeight) {
    using eng::PointerEvent;
    using eng::PointerPhase;
    using K = eng::InputEvent::Kind;
    if (e.emulated) return std::nullopt;
    auto at = [&](int id, PointerPhase phase) {
        return PointerEvent::fromBottomLeft(id, e.position.x, e.position.y, phase, screenHeight);
    };
    switch (e.kind) {
        case K::MouseButtonDown:
            if (e.button == 0) return at(PointerEvent::kMouse, PointerPhase::Began);
            return std::nullopt;
        case K::MouseButtonUp:
            if (e.button == 0) return at(PointerEvent::kMouse, PointerPhase::Ended);
            return std::nullopt;
        case K::MouseMove: return at(PointerEvent::kMouse, PointerPhase::Moved);
        case K::FingerDown: return at(e.finger, PointerPhase::Began);
        case K::FingerMove: return at(e.finger, PointerPhase::Moved);
        case K::FingerUp: return at(e.finger, PointerPhase::Ended);
        case K::FingerCancel: return at(e.finger, PointerPhase::Cancelled);
        default: return std::nullopt;
    }
}

void routePointerEvent(const eng::InputEvent& e, eng::UiSystem& ui) {
    const int height = eng::Screen::height();
    if (e.kind == eng::InputEvent::Kind::MouseWheel) {
        if (!e.emulated) ui.scrollEvent(e.position.x, float(height) - e.position.y, e.scroll.y);
        return;
    }
    if (auto p = uiPointerFor(e, height)) ui.pointerEvent(*p);
}
