#pragma once
// Scripted input for tests and headless runs. Each call builds the platform
// event a real device would cause and hands it to the InputSystem, so
// scripted input takes exactly the path of real input (finger ids, the mouse
// playing a finger); it shows up in the next frame. Positions are pixels with
// origin bottom-left, as the game reads them.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/platform/PlatformEvent.h"

namespace eng {

class InputSystem;

class InputInjector {
public:
    explicit InputInjector(InputSystem& system) : system_(system) {}
    // Events go to `deliver` instead of straight to the input module: an
    // app's whole event handler (input, UI, life cycle), as the platform
    // calls it, so scripted clicks reach the UI as a window's do.
    using Delivery = std::function<void(const PlatformEvent&)>;
    InputInjector(InputSystem& system, Delivery deliver) : system_(system), deliver_(std::move(deliver)) {}

    void pressKey(Key key);
    void releaseKey(Key key);

    void moveMouse(Vec2 position);
    void pressMouseButton(int button, Vec2 position);
    void releaseMouseButton(int button, Vec2 position);

    // Returns the finger id the game will see for this touch.
    int beginTouch(Vec2 position);
    void moveTouch(int fingerId, Vec2 position);
    void endTouch(int fingerId, Vec2 position);

    // As an accelerometer would report it, in g (face up: (0, 0, -1)).
    void setAcceleration(Vec3 g);

    void padAxis(int pad, GamepadAxis axis, float value);  // value -1..1
    void padButton(int pad, GamepadButton button, bool down);
    void removePad(int pad);

    // The window lost focus: everything held is let go.
    void loseFocus();

    // Any other platform event, as the platform would send it.
    void send(const PlatformEvent& e);

private:
    void mouseButton(bool down, int button, Vec2 position);
    void finger(PlatformEvent::Kind kind, std::int64_t finger, Vec2 position);
    std::int64_t platformFingerOf(int fingerId) const;

    InputSystem& system_;
    Delivery deliver_;
    std::int64_t nextFinger_ = 1;
    std::uint32_t mouseButtons_ = 0;
};

}  // namespace eng
