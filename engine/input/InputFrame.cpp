#include "engine/input/InputFrame.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float deadZone(float v, float dz) {
    const float a = std::fabs(v);
    if (!(a > dz)) return 0;
    return std::copysign(std::min(1.f, (a - dz) / (1 - dz)), v);
}
float larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

void InputFrame::advance(std::vector<InputEvent>& events, float dt) {
    keys_.beginFrame();
    mouseButtons_.beginFrame();
    touches_.beginFrame();
    mouseAtFrameStart_ = mousePosition_;
    scroll_ = {0, 0};

    std::vector<InputEvent> later;
    for (const InputEvent& e : events) apply(e, later);
    events.swap(later);
    touches_.endEvents();

    horizontal_.advance(keyboardRaw(LogicalAxis::Horizontal), dt);
    vertical_.advance(keyboardRaw(LogicalAxis::Vertical), dt);
    if (dt > 0) {
        const float target = keyboardRaw(LogicalAxis::Horizontal) * kTiltMaxDegrees;
        tiltDegrees_ = moveTowards(tiltDegrees_, target, kTiltDegreesPerSecond * dt);
    }
}

void InputFrame::apply(const InputEvent& e, std::vector<InputEvent>& later) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: keys_.press(int(e.key), e.source); break;
        case K::KeyUp: keys_.release(int(e.key), e.source); break;
        case K::MouseMove: mousePosition_ = e.position; break;
        case K::MouseButtonDown:
            mousePosition_ = e.position;
            mouseButtons_.press(e.button);
            break;
        case K::MouseButtonUp:
            mousePosition_ = e.position;
            mouseButtons_.release(e.button);
            break;
        case K::MouseWheel: scroll_ += e.scroll; break;
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp:
        case K::FingerCancel:
            if (!touches_.apply(e)) later.push_back(e);
            break;
        case K::Acceleration:
            sensorSeen_ = true;
            sensor_ = e.vector;
            break;
        case K::GamepadAxisMotion:
            if (e.axis != GamepadAxis::Count) {
                pads_[e.pad][int(e.axis)] = std::isfinite(e.value) ? std::clamp(e.value, -1.f, 1.f) : 0.f;
            }
            break;
        case K::GamepadRemoved:
            pads_.erase(e.pad);
            keys_.releaseAll(kSourceGamepad);
            break;
        case K::FocusLost:
            // Keys released while another window had focus never reach us.
            keys_.releaseAll();
            mouseButtons_.releaseAll();
            break;
    }
}

float InputFrame::keyboardRaw(LogicalAxis a) const {
    auto held = [&](Key k) { return keys_.held(int(k)); };
    const bool plus = a == LogicalAxis::Horizontal ? held(Key::RightArrow) || held(Key::D) : held(Key::UpArrow) || held(Key::W);
    const bool minus = a == LogicalAxis::Horizontal ? held(Key::LeftArrow) || held(Key::A) : held(Key::DownArrow) || held(Key::S);
    return float(plus) - float(minus);
}

float InputFrame::stick(LogicalAxis a) const {
    float best = 0;
    for (const auto& [id, axes] : pads_) {
        float v;
        if (a == LogicalAxis::Horizontal) {
            v = deadZone(axes[int(GamepadAxis::LeftX)], kStickDeadZone);
        } else {
            // Stick up is negative on the device; triggers drive and reverse like pedals.
            const float stickUp = deadZone(-axes[int(GamepadAxis::LeftY)], kStickDeadZone);
            const float pedals = deadZone(axes[int(GamepadAxis::TriggerRight)], 0.05f) -
                                 deadZone(axes[int(GamepadAxis::TriggerLeft)], 0.05f);
            v = larger(stickUp, pedals);
        }
        best = larger(best, v);
    }
    return best;
}

float InputFrame::axis(LogicalAxis a) const {
    const float keyboard = a == LogicalAxis::Horizontal ? horizontal_.value() : vertical_.value();
    return larger(keyboard, stick(a));
}

float InputFrame::axisRaw(LogicalAxis a) const { return larger(keyboardRaw(a), stick(a)); }

Vec3 InputFrame::acceleration() const {
    if (sensorSeen_ || !tiltEmulation) return sensor_;
    const float r = tiltDegrees_ * kDeg2Rad;
    return {std::sin(r), 0, -std::cos(r)};
}

}  // namespace eng
