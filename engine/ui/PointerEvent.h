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
};

}  // namespace eng
