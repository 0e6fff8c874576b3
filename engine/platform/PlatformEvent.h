#pragma once
// What the platform reports, in the engine's own terms (no windowing library
// types here): keys as eng::Key, the mouse and fingers in drawable pixels
// with the origin top-left (the platform converts window coordinates once),
// window and life-cycle changes, gamepads and the accelerometer. The input
// module decodes these into InputEvents (small finger ids, origin
// bottom-left); the app reads the window and life-cycle ones.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace eng {

struct PlatformEvent {
    enum class Kind {
        Text,                             // text (UTF-8); an empty one does nothing
        Quit,                             // the user asked the application to end
        KeyDown, KeyUp,                   // key (never Key::None), repeat
        MouseMove,                        // position, buttons, emulated
        MouseButtonDown, MouseButtonUp,   // button, position, buttons, emulated
        MouseWheel,                       // position (the pointer's), scroll
        FingerDown, FingerMove, FingerUp,  // device, finger, position, emulated
        WindowFocusGained, WindowFocusLost,
        WindowMinimised, WindowRestored,
        WindowResized,                    // width, height: the new drawable size
        WindowClose,                      // the close button (Quit follows for the last window)
        AppBackground, AppForeground,     // a phone sends the app away and brings it back
        GamepadAdded, GamepadRemoved,     // pad
        GamepadAxisMotion,                // pad, axis, value
        GamepadButtonDown, GamepadButtonUp,  // pad, padButton
        Acceleration,                     // vector
    };
    Kind kind = Kind::Text;

    Key key = Key::None;
    bool repeat = false;  // a key held long enough to repeat; not a new press
    std::string text;

    // Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons;
    // `buttons` has bit n set while button n is held (after this event).
    int button = 0;
    std::uint32_t buttons = 0;
    // Drawable pixels, origin top-left (as eng::Screen counts them).
    Vec2 position{0, 0};
    Vec2 scroll{0, 0};  // wheel steps: x to the right, y away from the user
    // A mouse event the platform made from a finger, or a finger it made from
    // the mouse: the same contact as another event, not a second one.
    bool emulated = false;
    // The platform's own ids of a finger: any values, unique while it is down.
    std::int64_t device = 0, finger = 0;

    int pad = 0;  // the gamepad's instance id
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;  // axes -1..1, triggers 0..1
    GamepadButton padButton = GamepadButton::A;

    Vec3 vector{0, 0, 0};  // acceleration in g; lying face up reads (0, 0, -1)
    int width = 0, height = 0;
};

}  // namespace eng
