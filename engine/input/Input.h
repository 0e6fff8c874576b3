#pragma once
// What game code asks of input, in the style it was written against. Every
// answer describes the current frame and stays the same throughout it. With
// no InputSystem running, nothing is pressed and every value is zero.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

struct Input {
    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // went down since the last frame
    static bool GetKeyUp(Key key);    // went up since the last frame
    static bool anyKey();
    static bool anyKeyDown();

    // Pixels, origin bottom-left.
    static Vec2 mousePosition();
    static Vec2 mouseDelta();        // movement since the last frame, for drags
    static Vec2 mouseScrollDelta();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // In the order the fingers went down. With multiTouchEnabled false only the first finger is seen.
    static int touchCount();
    static Touch GetTouch(int index);  // out of range: a logged default touch
    static inline bool multiTouchEnabled = true;

    // In g; lying face up reads (0, 0, -1). Left/right keys tilt it when no sensor reports.
    static Vec3 acceleration();

    // "Horizontal" (left/right arrows, A/D, stick) and "Vertical" (up/down
    // arrows, W/S, stick, triggers): smoothed -1..1, and the raw value.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // "Brake": space bar or the pad's A button.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // The platform's back key (Escape, Android back, pad B/Back).
    static bool backKeyDown() { return GetKeyDown(Key::Escape); }

    static void setMouseAsTouch(bool on);
};

}  // namespace eng
