#pragma once
// Turns platform events into InputEvents. The one pointer decoder of the
// engine: it flips y to a bottom-left origin, gives every finger a small
// reusable id (one scheme for every touch device, and for the mouse playing
// finger 0 with --touch), and cancels the fingers when focus goes. Mouse
// positions arrive in drawable pixels already; nothing here scales them.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/platform/PlatformEvent.h"

namespace eng {

class InputTranslator {
public:
    // Touch device ids of injected fingers and of the mouse playing a finger.
    static constexpr std::int64_t kInjectedTouchDevice = -2;
    static constexpr std::int64_t kMouseTouchDevice = -3;

    void translate(const PlatformEvent& e, std::vector<InputEvent>& out);

    // --touch: the left mouse button also plays a finger.
    bool mouseAsTouch = false;

    // Small id that the finger (device, finger) has while it is down; -1 if not down.
    int fingerIdOf(std::int64_t device, std::int64_t finger) const;

private:
    struct Finger {
        int id;
        Vec2 position;  // last known, origin bottom-left
    };
    void fingerEvent(InputEvent::Kind kind, std::int64_t device, std::int64_t finger, Vec2 position, bool emulated,
                     std::vector<InputEvent>& out);
    int claimFinger(std::int64_t device, std::int64_t finger, Vec2 position);

    std::map<std::pair<std::int64_t, std::int64_t>, Finger> fingers_;
    bool mouseFingerDown_ = false;
};

}  // namespace eng
