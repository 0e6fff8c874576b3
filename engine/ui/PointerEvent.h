#pragma once
// One pointer event as the UI receives it: a finger or the mouse, in screen
// pixels with the origin at the top left (the platform converts).
namespace eng {

enum class PointerPhase { Began, Moved, Ended, Cancelled };

struct PointerEvent {
    static constexpr int kMouse = -1;  // the mouse's id; fingers use their own ids (0 and up)
    int id = kMouse;
    float x = 0, y = 0;
    PointerPhase phase = PointerPhase::Moved;

    // From a touch position with the origin at the bottom-left (a finger
    // that stays still can be sent as Moved or left out).
    static PointerEvent fromBottomLeft(int id, float x, float yUp, PointerPhase phase, int screenHeight) {
        return {id, x, float(screenHeight) - yUp, phase};
    }
};

}  // namespace eng
