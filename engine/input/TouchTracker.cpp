#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace eng {

void TouchTracker::beginFrame() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    frameStart_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        frameStart_.push_back(t.position);
    }
    waiting_.clear();
}

Touch* TouchTracker::find(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool TouchTracker::edgeThisFrame(const Touch& t) const {
    return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

bool TouchTracker::apply(const InputEvent& e) {
    // Once one event of a finger waits, its later ones wait too, keeping their order.
    if (std::find(waiting_.begin(), waiting_.end(), e.finger) != waiting_.end()) return false;
    Touch* t = find(e.finger);
    auto wait = [&] {
        waiting_.push_back(e.finger);
        return false;
    };
    switch (e.kind) {
        case InputEvent::Kind::FingerDown:
            if (t && edgeThisFrame(*t)) return wait();
            if (t) {
                // A second down without an up: the platform lost the up; start over.
                t->phase = TouchPhase::Began;
                t->position = e.position;
            } else {
                touches_.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
                frameStart_.push_back(e.position);
            }
            return true;
        case InputEvent::Kind::FingerMove:
            if (!t) return true;  // a move of a finger we never saw go down
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return wait();
            t->position = e.position;
            return true;
        case InputEvent::Kind::FingerUp:
        case InputEvent::Kind::FingerCancel:
            if (!t) return true;
            if (edgeThisFrame(*t)) return wait();
            t->position = e.kind == InputEvent::Kind::FingerUp ? e.position : t->position;
            t->phase = e.kind == InputEvent::Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default:
            return true;
    }
}

void TouchTracker::endEvents() {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.phase == TouchPhase::Began) continue;
        t.deltaPosition = t.position - frameStart_[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0, 0)) t.phase = TouchPhase::Moved;
    }
}

}  // namespace eng
