#include "engine/scene/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace eng {

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    return Routine(Handle::from_promise(*this));
}

std::suspend_always Routine::promise_type::final_suspend() noexcept {
    state->finished = true;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the frame loop goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        logLine(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        logLine("Routine stopped by an exception");
    }
    state->finished = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
RoutineState& stateOf(Routine::Handle h) { return *h.promise().state; }
void beginWait(Routine::Handle h, WaitKind kind) {
    RoutineState& s = stateOf(h);
    s.kind = kind;
    s.frame = Time::frameCount();
    s.condition = nullptr;
    s.child.reset();
}
}  // namespace

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    beginWait(parent, WaitKind::Child);
    stateOf(parent).child = handle_.promise().state;
    Runtime& rt = Runtime::current();
    Behaviour* owner = rt.runningOwner_.get();
    rt.startRoutine(std::move(*this), owner);
}

void NextFrame::await_suspend(Routine::Handle h) const { beginWait(h, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const { beginWait(h, WaitKind::EndOfFrame); }
void WaitSeconds::await_suspend(Routine::Handle h) const {
    beginWait(h, WaitKind::ScaledSeconds);
    stateOf(h).until = Time::time() + seconds;
}
void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    beginWait(h, WaitKind::RealSeconds);
    stateOf(h).until = Time::unscaledTime() + seconds;
}
void WaitUntil::await_suspend(Routine::Handle h) {
    beginWait(h, WaitKind::Condition);
    stateOf(h).condition = std::move(condition);
}

}  // namespace eng
