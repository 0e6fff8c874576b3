#include "engine/scene/GameObject.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Runtime.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Runtime& rt = Runtime::current();
    Scene* target = parent ? parent->scene_ : rt.buildTarget();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    raw->scene_ = target;
    target->objects_.push_back(std::move(obj));
    if (parent) raw->transform_.SetParent(&parent->transform_, false);
    return raw;
}

void GameObject::refreshActiveInHierarchy() { refreshActiveBelow(Runtime::instance(), true); }

// Recursion rather than a heap stack: objects switch on and off every few
// frames (traffic recycled) and hierarchies are shallow.
void GameObject::refreshActiveBelow(Runtime* rt, bool isRoot) {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_ && !isRoot) return;  // nothing below it changes either
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (rt)
            for (const auto& c : components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->initialized_) rt->queueLiveCheck(b, true);
    }
    for (Transform* child : transform_.children()) child->gameObject()->refreshActiveBelow(rt, false);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
    if (!active) {
        if (parentActive) Runtime::current().activationChanged(this, false);
        activeSelf_ = false;
        refreshActiveInHierarchy();
    } else {
        activeSelf_ = true;
        refreshActiveInHierarchy();
        if (parentActive) Runtime::current().activationChanged(this, true);
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    Runtime::current().componentAdded(raw);
}

void GameObject::onParentChanged() {
    refreshActiveInHierarchy();
    // A child follows its parent's scene (objects never straddle two scenes).
    Transform* p = transform_.parent();
    if (!p || p->gameObject()->scene_ == scene_) return;
    Scene* from = scene_;
    Scene* to = p->gameObject()->scene_;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    for (GameObject* g : subtree) {
        auto& v = from->objects_;
        auto it = std::find_if(v.begin(), v.end(), [g](const auto& u) { return u.get() == g; });
        if (it == v.end()) continue;
        to->objects_.push_back(std::move(*it));
        v.erase(it);
        g->scene_ = to;
    }
}

namespace {
template <class Pred>
GameObject* findFirst(Pred pred) {
    for (Scene* s : loadedScenes())
        for (const auto& o : s->objects())
            if (!o->destroyRequested() && pred(*o)) return o.get();
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view n) {
    return findFirst([n](const GameObject& o) { return o.name == n && o.activeInHierarchy(); });
}
GameObject* GameObject::FindIncludingInactive(std::string_view n) {
    return findFirst([n](const GameObject& o) { return o.name == n; });
}
GameObject* GameObject::FindWithTag(std::string_view t) {
    return findFirst([t](const GameObject& o) { return o.tag == t && o.activeInHierarchy(); });
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (Scene* s : loadedScenes())
        for (const auto& o : s->objects())
            if (!o->destroyRequested() && o->tag == t && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

Transform& Component::transform() const { return owner_->transform(); }

}  // namespace eng
