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
    loop_.push_back(b);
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
    b->OnEnable();
}

void Runtime::disable(Behaviour* b) {
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    b->OnDisable();
}

void Runtime::activationChanged(GameObject* root, bool nowActive) {
    // Walk the part of the subtree whose effective state flips.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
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
        for (Transform* t : g->transform().children()) stack.push_back(t->gameObject());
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
    for (std::size_t i = 0; i < loop_.size(); ++i) {
        Behaviour* b = loop_[i];
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
}

void Runtime::forEachLive(unsigned bit, void (Behaviour::*fn)()) {
    const std::size_t n = loop_.size();  // objects made during the pass wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = loop_[i];
        if (!b || !(b->callbacks_ & bit) || !b->started_ || !b->isActiveAndEnabled()) continue;
        (b->*fn)();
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
    forEachLive(Behaviour::kLateUpdate, &Behaviour::LateUpdate);

    for (EngineModule* m : modules_) m->render();
    for (EngineModule* m : modules_) m->guiBegin();
    {
        const std::size_t n = loop_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = loop_[i];
            if (!b || !(b->callbacks_ & Behaviour::kOnGUI) || !b->started_ || !b->isActiveAndEnabled()) continue;
            for (EngineModule* m : modules_) m->guiBehaviour(*b);
            b->OnGUI();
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
    ++t.frameCount;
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

// --- destruction ------------------------------------------------------------

void Destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested_) return;
    Runtime& rt = Runtime::current();
    if (delay > 0) {
        rt.delayedDestroys_.push_back({Ref<GameObject>(object), {}, Time::time() + delay});
        return;
    }
    std::vector<Transform*> stack{&object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->destroyRequested_ = true;
        for (auto& c : t->gameObject()->components_) c->destroyRequested_ = true;
        for (Transform* ch : t->children()) stack.push_back(ch);
    }
    rt.destroyQueue_.push_back(object);
}

void Destroy(Component* component, float delay) {
    if (!component || component->destroyRequested_) return;
    Runtime& rt = Runtime::current();
    if (delay > 0) {
        rt.delayedDestroys_.push_back({{}, Ref<Component>(component), Time::time() + delay});
        return;
    }
    component->destroyRequested_ = true;
    rt.componentDestroyQueue_.push_back(component);
}

void Runtime::destroyComponentNow(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
    }
    auto& v = c->owner_->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& u) { return u.get() == c; }), v.end());
}

void Runtime::destroyNow(GameObject* object) {
    // Callbacks first for the whole subtree, while every object still exists.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (Transform* ch : t->children()) stack.push_back(ch);
    }
    for (GameObject* g : subtree)
        for (const auto& c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                if (b->enabledCalled_) {
                    b->enabledCalled_ = false;
                    b->OnDisable();
                }
            }
    for (GameObject* g : subtree)
        for (const auto& c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) b->OnDestroy();
    if (Transform* p = object->transform().parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &object->transform()), sib.end());
        object->transform().parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
        g->transform().children_.clear();
        g->transform().parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
        auto& v = g->scene_->objects_;
        auto it = std::find_if(v.begin(), v.end(), [g](const auto& u) { return u.get() == g; });
        if (it != v.end()) v.erase(it);
    }
}

void Runtime::processDestroys() {
    // Destroy callbacks may destroy more; loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            // Skip components whose object is going anyway; it takes them along.
            if (!c->owner_->destroyRequested_) destroyComponentNow(c);
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* g : objs) {
            // A child queued after its parent was already taken with it.
            bool alive = false;
            for (Scene* s : {active_.get(), persistent_.get(), staged_.get()})
                if (s)
                    for (const auto& o : s->objects_)
                        if (o.get() == g) alive = true;
            if (alive) destroyNow(g);
        }
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Runtime& rt = Runtime::current();
    GameObject* root = object->transform().root()->gameObject();
    Scene* from = root->scene_;
    Scene* to = rt.persistent_.get();
    if (from == to) return;
    std::vector<Transform*> stack{&root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* g = t->gameObject();
        auto& v = from->objects_;
        auto it = std::find_if(v.begin(), v.end(), [g](const auto& u) { return u.get() == g; });
        if (it != v.end()) {
            to->objects_.push_back(std::move(*it));
            v.erase(it);
        }
        g->scene_ = to;
        for (Transform* ch : t->children()) stack.push_back(ch);
    }
}

// --- scenes -----------------------------------------------------------------

void Runtime::registerScene(std::string name, int buildIndex, SceneBuilder build) {
    sceneDefs_.push_back({std::move(name), buildIndex, std::move(build)});
}
void Runtime::registerSceneAlias(std::string alias, std::string name) { aliases_[std::move(alias)] = std::move(name); }

const Runtime::SceneDef* Runtime::findScene(std::string_view nameOrAlias) const {
    std::string_view name = nameOrAlias;
    if (auto it = aliases_.find(nameOrAlias); it != aliases_.end()) name = it->second;
    for (const auto& d : sceneDefs_)
        if (d.name == name) return &d;
    return nullptr;
}
const Runtime::SceneDef* Runtime::findScene(int index) const {
    for (const auto& d : sceneDefs_)
        if (d.buildIndex == index) return &d;
    return nullptr;
}
bool Runtime::hasScene(std::string_view n) const { return findScene(n) != nullptr; }

void Runtime::LoadScene(std::string_view nameOrAlias) {
    if (!findScene(nameOrAlias)) {
        logLine("LoadScene: no scene named " + std::string(nameOrAlias));
        return;
    }
    pendingLoad_ = std::string(nameOrAlias);
}
void Runtime::LoadScene(int index) {
    const SceneDef* d = findScene(index);
    if (!d) {
        logLine("LoadScene: no scene with build index " + std::to_string(index));
        return;
    }
    pendingLoad_ = d->name;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(std::string_view nameOrAlias) {
    auto op = std::make_shared<AsyncOperation>();
    const SceneDef* d = findScene(nameOrAlias);
    if (!d) {
        logLine("LoadSceneAsync: no scene named " + std::string(nameOrAlias));
        op->done_ = true;
        return op;
    }
    op->sceneName = d->name;
    pendingAsync_ = op;
    return op;
}

void Runtime::unloadScene(Scene& s) {
    for (EngineModule* m : modules_) m->sceneUnloading(s);
    for (GameObject* root : s.rootObjects()) Destroy(root);
    processDestroys();
}

void Runtime::buildInto(const SceneDef& def, std::unique_ptr<Scene>& slot, bool holdInit) {
    slot = std::make_unique<Scene>(def.name, def.buildIndex);
    Scene* previous = building_;
    building_ = slot.get();
    if (holdInit) {
        def.build();
    } else {
        Batch batch;
        def.build();
    }
    building_ = previous;
}

void Runtime::loadSceneNow(std::string_view nameOrAlias) {
    const SceneDef* d = findScene(nameOrAlias);
    if (!d) {
        logLine("LoadScene: no scene named " + std::string(nameOrAlias));
        return;
    }
    if (active_) unloadScene(*active_);
    SceneDef def = *d;  // the builder may register more scenes
    buildInto(def, active_, false);
}

void Runtime::activateStaged() {
    if (active_) unloadScene(*active_);
    active_ = std::move(staged_);
    Batch batch;
    for (Behaviour* b : stagedInit_)
        if (b) pendingInit_.push_back(b);
    stagedInit_.clear();
}

void Runtime::processSceneLoads() {
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        staged_.reset();
        stagedInit_.clear();
        pendingAsync_.reset();
        loadSceneNow(name);
        return;
    }
    if (!pendingAsync_) return;
    AsyncOperation& op = *pendingAsync_;
    if (!op.built_) {
        // One frame at 0.1 first so a loading screen gets drawn before the build hitch.
        if (op.progress < 0.1f) {
            op.progress = 0.1f;
            return;
        }
        const SceneDef* d = findScene(op.sceneName);
        SceneDef def = *d;
        buildInto(def, staged_, true);
        op.built_ = true;
        op.progress = 0.9f;
    }
    if (op.allowSceneActivation) {
        activateStaged();
        op.progress = 1.f;
        op.done_ = true;
        pendingAsync_.reset();
    }
}

}  // namespace eng
