#pragma once
// A device event in the engine's own terms, already in game units (pixels
// with origin bottom-left, acceleration in g, small finger ids). The
// InputTranslator makes these from platform events, for real devices and the
// test injector alike, so tests drive exactly what a device does.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace eng {

// Which device holds a button; a button is held while any source holds it.
enum InputSource : std::uint32_t { kSourceKeyboard = 1, kSourceGamepad = 2, kSourceMouse = 4 };

struct InputEvent {
    enum class Kind {
        KeyDown, KeyUp,               // key, source
        MouseMove,                    // position
        MouseButtonDown, MouseButtonUp,  // button, position
        MouseWheel,                   // position (the pointer's), scroll
        FingerDown, FingerMove, FingerUp, FingerCancel,  // finger, position
        Acceleration,                 // vector
        GamepadAxisMotion,            // pad, axis, value
        GamepadRemoved,               // pad
        FocusLost,
    };
    Kind kind = Kind::FocusLost;
    Key key = Key::None;
    std::uint32_t source = kSourceKeyboard;
    int button = 0;
    int finger = 0;
    int pad = 0;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
    Vec2 position{0, 0};
    Vec2 scroll{0, 0};
    Vec3 vector{0, 0, 0};
    // The same contact as another event: a mouse event the platform made from
    // a finger, or a finger the mouse plays (--touch). Input counts both; the
    // UI, which sees the mouse and the fingers anyway, skips these.
    bool emulated = false;
};

}  // namespace eng
