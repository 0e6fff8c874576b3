#pragma once
// The frame loop, scenes, delayed calls and waiting routines. One Runtime
// exists at a time (the game's, or a test's); game code reaches it through
// the free functions of the scene headers.
//
// Frame order: modules' beginFrame (input, finished requests) -> pending
// Starts -> zero or more fixed steps (FixedUpdate, then modules' physicsStep,
// which steps physics and reports contacts) -> Update -> due delayed destroys,
// delayed calls, resumed routines -> modules' beforeLateUpdate -> LateUpdate -> modules' render -> GUI pass
// (guiBegin, OnGUI, guiEnd) -> modules' present -> end-of-frame routines -> deferred destroys ->
// scene loads -> modules' endFrame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace eng {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void beginFrame() {}
    virtual void physicsStep(float fixedDeltaTime) {}
    // After the frame's updates: poses put in here for drawing are what
    // LateUpdate, render and the GUI pass see (endFrame may take them back).
    virtual void beforeLateUpdate() {}
    virtual void render() {}
    virtual void guiBegin() {}
    virtual void guiEnd() {}
    // Before each behaviour's OnGUI, so GUI state one behaviour sets does not leak into the next.
    virtual void guiBehaviour(Behaviour& behaviour) {}
    // After the GUI pass: draw the 2D layer and show the frame.
    virtual void present() {}
    virtual void endFrame() {}
    // Called before a scene's objects are destroyed.
    virtual void sceneUnloading(Scene& scene) {}
    virtual void applicationPause(bool paused) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* instance();

    // --- scenes -----------------------------------------------------------
    using SceneBuilder = std::function<void()>;
    void registerScene(std::string name, int buildIndex, SceneBuilder build);
    void registerSceneAlias(std::string alias, std::string name);
    bool hasScene(std::string_view nameOrAlias) const;
    // The registered scenes' names in build-index order (aliases left out).
    std::vector<std::string> sceneNames() const;
    // Replaces the active scene at the end of the frame.
    void LoadScene(std::string_view nameOrAlias);
    void LoadScene(int buildIndex);
    // Builds the scene in the background and swaps it in once allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrAlias);
    // Loads a scene at once (start of the process, tests).
    void loadSceneNow(std::string_view nameOrAlias);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }

    // --- modules ----------------------------------------------------------
    void addModule(EngineModule* m);
    void removeModule(EngineModule* m);

    // --- frame loop -------------------------------------------------------
    void step(float realDeltaSeconds);
    void runFrames(int frames, float frameSeconds = 1.f / 60.f);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Scenes built so far (loaded or staged): a new one means a build's garbage to give back.
    std::uint64_t scenesBuilt() const { return scenesBuilt_; }
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);

    // Groups creation so that Awake and OnEnable run once the whole group
    // exists (a scene's build, a prefab's instantiation).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    std::size_t behaviourCount() const;
    // How many behaviours the pass of this callback (Behaviour::kUpdate …) visits.
    std::size_t passSize(unsigned callbackBit);
    std::size_t routineCount() const { return routines_.size(); }
    std::size_t pendingInvokeCount() const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);
    friend void DontDestroyOnLoad(GameObject*);
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct WaitSeconds;
    friend struct WaitSecondsRealtime;
    friend struct WaitUntil;
    friend class Routine;

    struct SceneDef { std::string name; int buildIndex; SceneBuilder build; };
    struct InvokeEntry { Ref<Behaviour> target; std::string name; float due; float period; bool cancelled; };
    struct RoutineEntry { Routine::Handle handle; std::shared_ptr<RoutineState> state; Ref<Behaviour> owner; };
    struct DelayedDestroy { Ref<GameObject> object; Ref<Component> component; float due; };

    Scene* buildTarget() const;
    void componentAdded(Component* c);
    void initialize(Behaviour* b);
    void awake(Behaviour* b);
    void enable(Behaviour* b);
    void disable(Behaviour* b);
    void activationChanged(GameObject* root, bool nowActive);
    void runStarts();
    void forEachLive(unsigned bit, void (Behaviour::*fn)());
    // Pass lists: per callback kind, the behaviours that are registered, enabled,
    // active in the hierarchy and still have that callback, in registration
    // order, so a frame never visits a switched-off behaviour.
    struct PassEntry { std::uint64_t order; Behaviour* behaviour; };
    static int passIndex(unsigned bit);
    void queueLiveCheck(Behaviour* b, bool soon);
    void applyLiveChecks();
    void rebuildPasses();
    void joinPass(int pass, Behaviour* b);
    void leavePass(int pass, Behaviour* b);
    void leavePasses(Behaviour* b);
    void compactPasses();
    static std::vector<PassEntry>::iterator byOrder(std::vector<PassEntry>& list, std::uint64_t order);
    void processDelayed();
    void resumeRoutines(bool endOfFrame);
    void resume(RoutineEntry& e);
    RoutineHandle startRoutine(Routine routine, Behaviour* owner);
    void stopRoutinesOf(const Behaviour* owner);
    void processDestroys();
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* c);
    void unloadScene(Scene& s);
    const SceneDef* findScene(std::string_view nameOrAlias) const;
    const SceneDef* findScene(int index) const;
    void buildInto(const SceneDef& def, std::unique_ptr<Scene>& slot, bool holdInit);
    void activateStaged();
    void processSceneLoads();

    std::vector<SceneDef> sceneDefs_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> staged_;
    Scene* building_ = nullptr;
    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::vector<Behaviour*> stagedInit_;

    std::vector<EngineModule*> modules_;
    std::vector<Behaviour*> loop_;
    bool loopHasHoles_ = false;
    std::uint64_t nextOrder_ = 1;
    std::vector<PassEntry> passes_[4];
    bool passHoles_ = false;
    std::vector<Ref<Behaviour>> liveQueue_;
    std::vector<Ref<Behaviour>> liveTaken_;  // the queue being applied (kept for its storage)
    bool liveSoon_ = false;  // a queued change must reach the pass now running
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startTaken_;  // runStarts' working lists, kept for their storage
    std::vector<Behaviour*> startDue_;
    std::vector<GameObject*> walkStack_;  // activationChanged's walk, shared by nested walks
    int batchDepth_ = 0;
    std::vector<Behaviour*> pendingInit_;
    std::vector<InvokeEntry> invokes_;
    std::vector<RoutineEntry> routines_;
    Ref<Behaviour> runningOwner_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool quitRequested_ = false;
    std::uint64_t scenesBuilt_ = 0;
};

// Scene loading for game code.
namespace SceneManager {
inline void LoadScene(std::string_view name) { Runtime::current().LoadScene(name); }
inline void LoadScene(int index) { Runtime::current().LoadScene(index); }
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) { return Runtime::current().LoadSceneAsync(name); }
inline std::string activeSceneName() { return Runtime::current().activeSceneName(); }
}  // namespace SceneManager

// Every live component of type T in the loaded scenes (active objects only unless asked).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<Scene*> loadedScenes();

// How far the frame's time has run past the last fixed step, in steps (0..1):
// drawing blends the last two fixed-step poses by it.
float fixedStepFraction();

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
        for (const auto& o : s->objects()) {
            if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->template GetComponents<T>()) out.push_back(t);
        }
    return out;
}

}  // namespace eng
