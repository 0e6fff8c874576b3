// Waiting routines: starting, resuming by what they wait for, stopping with their owner.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace eng {

// --- routines ---------------------------------------------------------------

RoutineHandle Runtime::startRoutine(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = h.promise().state;
    routines_.push_back({h, state, Ref<Behaviour>(owner)});
    RoutineEntry e = routines_.back();
    resume(e);
    return state;
}

void Runtime::resume(RoutineEntry& e) {
    Ref<Behaviour> previous = runningOwner_;
    runningOwner_ = e.owner;
    e.state->kind = WaitKind::None;
    e.handle.resume();
    runningOwner_ = previous;
}

void Runtime::stopRoutinesOf(const Behaviour* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.state->stopped = true;
}

void Runtime::resumeRoutines(bool endOfFrame) {
    const long frame = Time::frameCount();
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry e = routines_[i];  // copy: resuming may grow the list
        RoutineState& s = *e.state;
        if (s.finished || s.stopped) continue;
        Behaviour* owner = e.owner.get();
        // A routine dies with its behaviour's object, or when that object is switched off.
        if (!owner || owner->destroyRequested() || !owner->gameObject()->activeInHierarchy()) {
            s.stopped = true;
            continue;
        }
        bool ready = false;
        switch (s.kind) {
            case WaitKind::NextFrame: ready = !endOfFrame && frame > s.frame; break;
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::ScaledSeconds: ready = !endOfFrame && Time::time() >= s.until; break;
            case WaitKind::RealSeconds: ready = !endOfFrame && Time::unscaledTime() >= s.until; break;
            case WaitKind::Condition: ready = !endOfFrame && (!s.condition || s.condition()); break;
            case WaitKind::Child: ready = !endOfFrame && (!s.child || s.child->finished || s.child->stopped); break;
            case WaitKind::None: break;
        }
        if (ready) resume(e);
    }
    for (auto& r : routines_)
        if (r.state->finished || r.state->stopped) {
            r.handle.destroy();
            r.handle = {};
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.handle; }),
                    routines_.end());
}

}  // namespace eng
