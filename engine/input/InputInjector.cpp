#include "engine/input/InputInjector.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace eng {

namespace {
using P = PlatformEvent::Kind;

PlatformEvent make(P kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
}

// The platform counts pixels down from the top.
Vec2 topLeft(Vec2 p) { return {p.x, float(Screen::height()) - p.y}; }
}  // namespace

void InputInjector::send(const PlatformEvent& e) {
    if (deliver_) deliver_(e);
    else system_.handleEvent(e);
}

void InputInjector::pressKey(Key key) {
    PlatformEvent e = make(P::KeyDown);
    e.key = key;
    send(e);
}

void InputInjector::releaseKey(Key key) {
    PlatformEvent e = make(P::KeyUp);
    e.key = key;
    send(e);
}

void InputInjector::moveMouse(Vec2 p) {
    PlatformEvent e = make(P::MouseMove);
    e.position = topLeft(p);
    e.buttons = mouseButtons_;
    send(e);
}

void InputInjector::mouseButton(bool down, int button, Vec2 p) {
    moveMouse(p);
    if (button >= 0 && button < 32) {
        const std::uint32_t bit = 1u << button;
        mouseButtons_ = down ? mouseButtons_ | bit : mouseButtons_ & ~bit;
    }
    PlatformEvent e = make(down ? P::MouseButtonDown : P::MouseButtonUp);
    e.button = button;
    e.buttons = mouseButtons_;
    e.position = topLeft(p);
    send(e);
}

void InputInjector::pressMouseButton(int button, Vec2 p) { mouseButton(true, button, p); }
void InputInjector::releaseMouseButton(int button, Vec2 p) { mouseButton(false, button, p); }

void InputInjector::finger(P kind, std::int64_t finger, Vec2 p) {
    PlatformEvent e = make(kind);
    e.device = InputTranslator::kInjectedTouchDevice;
    e.finger = finger;
    e.position = topLeft(p);
    send(e);
}

int InputInjector::beginTouch(Vec2 p) {
    const std::int64_t f = nextFinger_++;
    finger(P::FingerDown, f, p);
    return system_.translator().fingerIdOf(InputTranslator::kInjectedTouchDevice, f);
}

std::int64_t InputInjector::platformFingerOf(int fingerId) const {
    for (std::int64_t f = 1; f < nextFinger_; ++f)
        if (system_.translator().fingerIdOf(InputTranslator::kInjectedTouchDevice, f) == fingerId) return f;
    return 0;
}

void InputInjector::moveTouch(int fingerId, Vec2 p) {
    if (std::int64_t f = platformFingerOf(fingerId)) finger(P::FingerMove, f, p);
    else logLine("InputInjector: no injected finger " + std::to_string(fingerId) + " is down");
}

void InputInjector::endTouch(int fingerId, Vec2 p) {
    if (std::int64_t f = platformFingerOf(fingerId)) finger(P::FingerUp, f, p);
    else logLine("InputInjector: no injected finger " + std::to_string(fingerId) + " is down");
}

void InputInjector::setAcceleration(Vec3 g) {
    PlatformEvent e = make(P::Acceleration);
    e.vector = g;
    send(e);
}

void InputInjector::padAxis(int pad, GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    PlatformEvent e = make(P::GamepadAxisMotion);
    e.pad = pad;
    e.axis = axis;
    e.value = std::clamp(value, -1.f, 1.f);
    send(e);
}

void InputInjector::padButton(int pad, GamepadButton button, bool down) {
    PlatformEvent e = make(down ? P::GamepadButtonDown : P::GamepadButtonUp);
    e.pad = pad;
    e.padButton = button;
    send(e);
}

void InputInjector::removePad(int pad) {
    PlatformEvent e = make(P::GamepadRemoved);
    e.pad = pad;
    send(e);
}

void InputInjector::loseFocus() { send(make(P::WindowFocusLost)); }

}  // namespace eng
