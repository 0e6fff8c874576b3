// Deferred destruction and the scene that survives loads.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace eng {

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

}  // namespace eng
