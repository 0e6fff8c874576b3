#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime() {
    assert(!g_runtime && "one Runtime at a time");
    g_runtime = this;
    Time::reset();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>("Untitled", -1);
}

Runtime::~Runtime() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    // Objects are torn down without callbacks: the process or test is ending.
    staged_.reset();
    active_.reset();
    persistent_.reset();
    g_runtime = nullptr;
}

Runtime& Runtime::current() {
    assert(g_runtime && "no Runtime");
    return *g_runtime;
}
Runtime* Runtime::instance() { return g_runtime; }

std::vector<Scene*> loadedScenes() {
    std::vector<Scene*> out;
    if (Runtime* rt = Runtime::instance()) {
        if (rt->activeScene()) out.push_back(rt->activeScene());
        out.push_back(&rt->persistentScene());
    }
    return out;
}

// --- creation and activation ---------------------------------------------

Scene* Runtime::buildTarget() const { return building_ ? building_ : active_.get(); }

Runtime::Batch::Batch() { ++Runtime::current().batchDepth_; }
Runtime::Batch::~Batch() {
    Runtime& rt = Runtime::current();
    if (--rt.batchDepth_ > 0) return;
    // Initialising may create more objects; take the list first.
    while (!rt.pendingInit_.empty()) {
        std::vector<Behaviour*> list;
        list.swap(rt.pendingInit_);
        for (Behaviour* b : list)
            if (b) rt.initialize(b);
    }
}

void Runtime::componentAdded(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    if (building_ && building_ == staged_.get())
        stagedInit_.push_back(b);
    else if (batchDepth_ > 0)
        pendingInit_.push_back(b);
    else
        initialize(b);
}

void Runtime::initialize(Behaviour* b) {
    if (b->initialized_ || b->destroyRequested()) return;
    b->initialized_ = true;
    b->loopIndex_ = loop_.size();
    b->order_ = nextOrder_++;
    loop_.push_back(b);
    queueLiveCheck(b, false);
    if (b->gameObject()->activeInHierarchy()) {
        awake(b);
        if (b->enabled_) enable(b);
    }
}

void Runtime::awake(Behaviour* b) {
    if (b->awoken_) return;
    b->awoken_ = true;
    b->Awake();
}

void Runtime::enable(Behaviour* b) {
    if (b->enabledCalled_ || !b->enabled_) return;
    b->enabledCalled_ = true;
    if (!b->started_) startQueue_.emplace_back(b);
    b->OnEnable();
}

void Runtime::disable(Behaviour* b) {
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    b->OnDisable();
}

void Runtime::activationChanged(GameObject* root, bool nowActive) {
    // Walk the part of the subtree whose effective state flips. The callbacks
    // may switch other objects (a nested walk): each walk uses the shared
    // stack above its own base and leaves it as it found it.
    const std::size_t base = walkStack_.size();
    walkStack_.push_back(root);
    while (walkStack_.size() > base) {
        GameObject* g = walkStack_.back();
        walkStack_.pop_back();
        if (g != root && !g->activeSelf()) continue;
        for (const auto& c : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->initialized_) continue;
            if (nowActive) {
                awake(b);
                if (b->enabled_) enable(b);
            } else {
                disable(b);
            }
        }
        for (Transform* t : g->transform().children()) walkStack_.push_back(t->gameObject());
    }
}

// --- frame loop -----------------------------------------------------------

void Runtime::addModule(EngineModule* m) {
    if (std::find(modules_.begin(), modules_.end(), m) == modules_.end()) modules_.push_back(m);
}
void Runtime::removeModule(EngineModule* m) { modules_.erase(std::remove(modules_.begin(), modules_.end(), m), modules_.end()); }

std::size_t Runtime::behaviourCount() const {
    return std::size_t(std::count_if(loop_.begin(), loop_.end(), [](Behaviour* b) { return b != nullptr; }));
}

std::size_t Runtime::pendingInvokeCount() const {
    return std::size_t(std::count_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.cancelled; }));
}

void Runtime::runStarts() {
    // Only behaviours that became enabled are waiting; a Start may enable more.
    // The taken queue and the due list are members: cleared, they keep their
    // storage for the next car that is switched back on.
    while (!startQueue_.empty()) {
        startTaken_.swap(startQueue_);
        startDue_.clear();
        for (const Ref<Behaviour>& r : startTaken_)
            if (Behaviour* b = r.get(); b && !b->started_) startDue_.push_back(b);
        startTaken_.clear();
        std::sort(startDue_.begin(), startDue_.end(), [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
        // By index: a Start never runs starts itself, but keep no iterator across game code.
        for (std::size_t i = 0; i < startDue_.size(); ++i) {
            Behaviour* b = startDue_[i];
            if (b->started_ || !b->isActiveAndEnabled()) continue;  // switched off again: queued at its next enable
            b->started_ = true;
            b->Start();
        }
    }
}

void Runtime::forEachLive(unsigned bit, void (Behaviour::*fn)()) {
    applyLiveChecks();
    std::vector<PassEntry>& list = passes_[passIndex(bit)];
    const std::uint64_t limit = nextOrder_;  // behaviours made during the pass wait for the next one
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PassEntry e = list[i];
        if (e.order >= limit) break;
        Behaviour* b = e.behaviour;
        if (!b || !(b->callbacks_ & bit) || !b->started_ || !b->isActiveAndEnabled()) continue;
        (b->*fn)();
        if (liveSoon_) {
            // Something was switched on or off: later behaviours see it in this pass.
            applyLiveChecks();
            const auto next = std::upper_bound(list.begin(), list.end(), e.order,
                                               [](std::uint64_t o, const PassEntry& p) { return o < p.order; });
            i = std::size_t(next - list.begin()) - 1;  // wraps to the start when it is first
        }
    }
}

void Runtime::step(float realDt) {
    Time::State& t = Time::state();
    float udt = std::max(0.f, realDt);
    float dt = std::min(udt, Time::maximumDeltaTime) * t.timeScale;
    t.unscaledDeltaTime = udt;
    t.unscaledTime += udt;
    t.deltaTime = dt;
    t.time += dt;

    for (EngineModule* m : modules_) m->beginFrame();
    runStarts();

    t.accumulator += dt;
    while (t.accumulator >= Time::fixedDeltaTime - 1e-6f) {
        t.accumulator -= Time::fixedDeltaTime;
        t.fixedTime += Time::fixedDeltaTime;
        t.inFixedStep = true;
        forEachLive(Behaviour::kFixedUpdate, &Behaviour::FixedUpdate);
        for (EngineModule* m : modules_) m->physicsStep(Time::fixedDeltaTime);
        t.inFixedStep = false;
        runStarts();
    }
    // Keep the fixed clock from drifting away from the frame clock.
    t.fixedTime = std::max(t.fixedTime, t.time - Time::fixedDeltaTime);

    forEachLive(Behaviour::kUpdate, &Behaviour::Update);
    processDelayed();
    resumeRoutines(false);
    for (EngineModule* m : modules_) m->beforeLateUpdate();
    forEachLive(Behaviour::kLateUpdate, &Behaviour::LateUpdate);

    for (EngineModule* m : modules_) m->render();
    for (EngineModule* m : modules_) m->guiBegin();
    {
        applyLiveChecks();
        const std::vector<PassEntry>& list = passes_[passIndex(Behaviour::kOnGUI)];
        const std::uint64_t limit = nextOrder_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const PassEntry e = list[i];
            if (e.order >= limit) break;
            Behaviour* b = e.behaviour;
            if (!b || !(b->callbacks_ & Behaviour::kOnGUI) || !b->started_ || !b->isActiveAndEnabled()) continue;
            for (EngineModule* m : modules_) m->guiBehaviour(*b);
            b->OnGUI();
            if (liveSoon_) {
                applyLiveChecks();
                const auto next = std::upper_bound(list.begin(), list.end(), e.order,
                                                   [](std::uint64_t o, const PassEntry& p) { return o < p.order; });
                i = std::size_t(next - list.begin()) - 1;
            }
        }
    }
    for (EngineModule* m : modules_) m->guiEnd();
    for (EngineModule* m : modules_) m->present();

    resumeRoutines(true);
    processDestroys();
    processSceneLoads();
    for (EngineModule* m : modules_) m->endFrame();

    if (loopHasHoles_) {
        loop_.erase(std::remove(loop_.begin(), loop_.end(), nullptr), loop_.end());
        for (std::size_t i = 0; i < loop_.size(); ++i) loop_[i]->loopIndex_ = i;
        loopHasHoles_ = false;
    }
    compactPasses();
    ++t.frameCount;
}

float fixedStepFraction() {
    return std::clamp(Time::state().accumulator / Time::fixedDeltaTime, 0.f, 1.f);
}

void Runtime::runFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step(frameSeconds);
}

void Runtime::sendApplicationPause(bool paused) {
    for (EngineModule* m : modules_) m->applicationPause(paused);
    for (Behaviour* b : std::vector<Behaviour*>(loop_))
        if (b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Runtime::sendApplicationFocus(bool focused) {
    for (Behaviour* b : std::vector<Behaviour*>(loop_))
        if (b && b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
}

// --- delayed calls ----------------------------------------------------------

void Runtime::processDelayed() {
    const float now = Time::time();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        if (d.due <= now) {
            if (GameObject* g = d.object.get()) Destroy(g);
            if (Component* c = d.component.get()) Destroy(c);
            delayedDestroys_.erase(delayedDestroys_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Calls scheduled while this pass runs are due next frame at the earliest.
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now) continue;
        Behaviour* target = invokes_[i].target.get();
        if (!target || target->destroyRequested()) {
            invokes_[i].cancelled = true;
            continue;
        }
        std::string name = invokes_[i].name;  // the call may grow the list
        if (invokes_[i].period > 0)
            invokes_[i].due += invokes_[i].period;
        else
            invokes_[i].cancelled = true;
        target->callInvocable(name);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled || !e.target; }),
                   invokes_.end());
}

}  // namespace eng
