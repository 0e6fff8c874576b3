#pragma once
// A gamepad's axes and buttons in the engine's own terms (the layout of an
// Xbox-style pad, onto which the platform maps every pad it knows).

namespace eng {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

}  // namespace eng
