#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace eng {

Behaviour::~Behaviour() {
    if (Runtime* rt = Runtime::instance(); rt && loopIndex_ < rt->loop_.size() && rt->loop_[loopIndex_] == this) {
        rt->loop_[loopIndex_] = nullptr;
        rt->loopHasHoles_ = true;
        rt->leavePasses(this);
    }
    if (Runtime* rt = Runtime::instance()) {
        for (auto& p : rt->pendingInit_)
            if (p == this) p = nullptr;
        for (auto& p : rt->stagedInit_)
            if (p == this) p = nullptr;
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !destroyRequested();
}

void Behaviour::dropCallback(unsigned bit) {
    callbacks_ &= ~bit;
    if (Runtime* rt = Runtime::instance(); rt && initialized_) rt->queueLiveCheck(this, false);
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (initialized_) Runtime::current().queueLiveCheck(this, true);
    if (!initialized_ || !gameObject()->activeInHierarchy()) return;
    Runtime& rt = Runtime::current();
    if (on) {
        rt.awake(this);
        rt.enable(this);
    } else {
        rt.disable(this);
    }
}

bool Behaviour::callInvocable(std::string_view name) {
    for (auto& [n, fn] : invocables_)
        if (n == name) {
            fn();
            return true;
        }
    logLine("Invoke: no operation named " + std::string(name) + " on " + gameObject()->name);
    return false;
}

void Behaviour::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, -1.f); }

void Behaviour::InvokeRepeating(std::string_view name, float delay, float period) {
    Runtime::current().invokes_.push_back({Ref<Behaviour>(this), std::string(name), Time::time() + std::max(0.f, delay), period, false});
}

void Behaviour::CancelInvoke() {
    for (auto& e : Runtime::current().invokes_)
        if (e.target == this) e.cancelled = true;
}

void Behaviour::CancelInvoke(std::string_view name) {
    for (auto& e : Runtime::current().invokes_)
        if (e.target == this && e.name == name) e.cancelled = true;
}

bool Behaviour::IsInvoking(std::string_view name) const {
    for (const auto& e : Runtime::current().invokes_)
        if (!e.cancelled && e.target == this && e.name == name) return true;
    return false;
}

bool Behaviour::IsInvoking() const {
    for (const auto& e : Runtime::current().invokes_)
        if (!e.cancelled && e.target == this) return true;
    return false;
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Runtime::current().startRoutine(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (auto s = handle.lock()) s->stopped = true;
}

void Behaviour::StopAllCoroutines() { Runtime::current().stopRoutinesOf(this); }

}  // namespace eng
