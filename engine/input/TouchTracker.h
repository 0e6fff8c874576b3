#pragma once
// Turns finger events into per-frame touches. Each finger shows at most one
// edge per frame: a finger that goes down and up between two frames is seen
// as Began in one frame and Ended in the next, so a quick tap is never lost.
// Ended and Canceled touches are listed for one frame, then dropped; a finger
// without events in a frame is Stationary.
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace eng {

class TouchTracker {
public:
    // Drops last frame's ended touches and marks the rest Stationary.
    void beginFrame();
    // Applies one finger event; false when it has to wait for the next frame.
    bool apply(const InputEvent& e);
    // Called after the frame's events: fixes Moved phases and deltas.
    void endEvents();

    const std::vector<Touch>& touches() const { return touches_; }

private:
    Touch* find(int finger);
    bool edgeThisFrame(const Touch& t) const;

    std::vector<Touch> touches_;  // in the order the fingers went down
    std::vector<Vec2> frameStart_;  // position of each touch when the frame began
    std::vector<int> waiting_;     // fingers with an event held over this frame
};

}  // namespace eng
