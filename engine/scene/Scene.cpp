#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace eng {

Scene::~Scene() {
    // Children before parents is not needed (ownership is flat), but
    // transforms point at each other: unlink before deleting.
    for (auto& o : objects_) {
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    objects_.clear();
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace eng
