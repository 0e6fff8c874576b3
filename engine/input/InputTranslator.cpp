#include "engine/input/InputTranslator.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace eng {

namespace {
InputEvent make(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

// Platform pixels run down from the top; the game's run up from the bottom.
Vec2 bottomLeft(Vec2 topLeft) { return {topLeft.x, float(Screen::height()) - topLeft.y}; }

// The pad's buttons act as the keys the game already listens to.
Key keyForPadButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::A: return Key::Space;
        case GamepadButton::B:
        case GamepadButton::Back: return Key::Escape;
        case GamepadButton::Start: return Key::Return;
        case GamepadButton::DpadLeft: return Key::LeftArrow;
        case GamepadButton::DpadRight: return Key::RightArrow;
        case GamepadButton::DpadUp: return Key::UpArrow;
        case GamepadButton::DpadDown: return Key::DownArrow;
        default: return Key::None;
    }
}
}  // namespace

int InputTranslator::fingerIdOf(std::int64_t device, std::int64_t finger) const {
    auto it = fingers_.find({device, finger});
    return it == fingers_.end() ? -1 : it->second.id;
}

int InputTranslator::claimFinger(std::int64_t device, std::int64_t finger, Vec2 position) {
    if (auto it = fingers_.find({device, finger}); it != fingers_.end()) {
        it->second.position = position;
        return it->second.id;
    }
    // The lowest id not in use. An id freed this frame may come back at once:
    // the touch tracker holds the new finger's Began until the old one's Ended was shown.
    int id = 0;
    for (;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second.id == id; })) break;
    fingers_[{device, finger}] = {id, position};
    return id;
}

void InputTranslator::fingerEvent(InputEvent::Kind kind, std::int64_t device, std::int64_t finger, Vec2 position,
                                  bool emulated, std::vector<InputEvent>& out) {
    int id = -1;
    if (kind == InputEvent::Kind::FingerDown) {
        id = claimFinger(device, finger, position);
    } else if (auto it = fingers_.find({device, finger}); it != fingers_.end()) {
        id = it->second.id;
        if (kind == InputEvent::Kind::FingerMove) it->second.position = position;
        else fingers_.erase(it);
    }
    if (id < 0) return;  // a finger that went down before we started listening
    InputEvent e = make(kind);
    e.finger = id;
    e.position = position;
    e.emulated = emulated;
    out.push_back(e);
}

void InputTranslator::translate(const PlatformEvent& ev, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    using P = PlatformEvent::Kind;
    switch (ev.kind) {
        case P::KeyDown:
        case P::KeyUp: {
            if (ev.repeat || ev.key == Key::None) return;
            InputEvent e = make(ev.kind == P::KeyDown ? K::KeyDown : K::KeyUp);
            e.key = ev.key;
            e.source = kSourceKeyboard;
            out.push_back(e);
            return;
        }
        case P::MouseMove: {
            InputEvent e = make(K::MouseMove);
            e.position = bottomLeft(ev.position);
            e.emulated = ev.emulated;
            out.push_back(e);
            // Touch-made mouse events never play a finger a second time.
            if (mouseAsTouch && mouseFingerDown_ && !ev.emulated)
                fingerEvent(K::FingerMove, kMouseTouchDevice, 0, e.position, true, out);
            return;
        }
        case P::MouseButtonDown:
        case P::MouseButtonUp: {
            if (ev.button < 0) return;
            const bool down = ev.kind == P::MouseButtonDown;
            InputEvent e = make(down ? K::MouseButtonDown : K::MouseButtonUp);
            e.button = ev.button;
            e.position = bottomLeft(ev.position);
            e.emulated = ev.emulated;
            out.push_back(e);
            if (mouseAsTouch && ev.button == 0 && !ev.emulated && down != mouseFingerDown_) {
                mouseFingerDown_ = down;
                fingerEvent(down ? K::FingerDown : K::FingerUp, kMouseTouchDevice, 0, e.position, true, out);
            }
            return;
        }
        case P::MouseWheel: {
            InputEvent e = make(K::MouseWheel);
            e.position = bottomLeft(ev.position);
            e.scroll = ev.scroll;
            out.push_back(e);
            return;
        }
        case P::FingerDown:
        case P::FingerMove:
        case P::FingerUp: {
            // With the mouse playing a finger, the platform's own mouse-made touches would double it.
            if (mouseAsTouch && ev.emulated) return;
            const K kind = ev.kind == P::FingerDown ? K::FingerDown : ev.kind == P::FingerUp ? K::FingerUp : K::FingerMove;
            fingerEvent(kind, ev.device, ev.finger, bottomLeft(ev.position), ev.emulated, out);
            return;
        }
        case P::WindowFocusLost:
            out.push_back(make(K::FocusLost));
            for (const auto& [key, f] : fingers_) {
                InputEvent e = make(K::FingerCancel);
                e.finger = f.id;
                e.position = f.position;
                e.emulated = key.first == kMouseTouchDevice;
                out.push_back(e);
            }
            fingers_.clear();
            mouseFingerDown_ = false;
            return;
        case P::Acceleration: {
            InputEvent e = make(K::Acceleration);
            e.vector = ev.vector;
            out.push_back(e);
            return;
        }
        case P::GamepadRemoved: {
            InputEvent e = make(K::GamepadRemoved);
            e.pad = ev.pad;
            out.push_back(e);
            return;
        }
        case P::GamepadAxisMotion: {
            if (ev.axis == GamepadAxis::Count) return;
            InputEvent e = make(K::GamepadAxisMotion);
            e.pad = ev.pad;
            e.axis = ev.axis;
            e.value = ev.value;
            out.push_back(e);
            return;
        }
        case P::GamepadButtonDown:
        case P::GamepadButtonUp: {
            const Key key = keyForPadButton(ev.padButton);
            if (key == Key::None) return;
            InputEvent e = make(ev.kind == P::GamepadButtonDown ? K::KeyDown : K::KeyUp);
            e.key = key;
            e.source = kSourceGamepad;
            out.push_back(e);
            return;
        }
        default:
            return;
    }
}

}  // namespace eng
