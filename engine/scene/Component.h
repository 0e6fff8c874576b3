#pragma once
// A component hangs on one scene object and lives as long as it does.
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;
class Component;
void Destroy(Component* component, float delaySeconds);
void Destroy(GameObject* object, float delaySeconds);

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend void Destroy(Component*, float);
    friend void Destroy(GameObject*, float);
    GameObject* owner_ = nullptr;
    bool destroyRequested_ = false;
};

}  // namespace eng
