// Scene registration, immediate and background loads.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace eng {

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

std::vector<std::string> Runtime::sceneNames() const {
    std::vector<const SceneDef*> defs;
    for (const SceneDef& d : sceneDefs_) defs.push_back(&d);
    std::stable_sort(defs.begin(), defs.end(), [](const SceneDef* a, const SceneDef* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> names;
    for (const SceneDef* d : defs) names.push_back(d->name);
    return names;
}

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
    ++scenesBuilt_;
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
