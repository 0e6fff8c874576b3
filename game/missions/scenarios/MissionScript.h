#pragma once
// Finds the scenario script a piece of a mission asset reports to: on the
// asset's own "Mission" object (or the nearest ancestor carrying that type),
// falling back to the scene's "Mission" object. A piece grouped under a
// container still finds its script, and two assets never cross-report.
#include <string_view>

#include "engine/scene/GameObject.h"
#include "game/core/Partner.h"

namespace scenario {

inline constexpr std::string_view kMissionObject = "Mission";

// The topmost ancestor of `g` (the asset's root), `g` itself when it has none.
inline eng::GameObject* assetRoot(eng::GameObject* g) {
    if (!g) return nullptr;
    eng::Transform* t = &g->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// The descendant of `root` (or `root` itself) named `name`, active or not.
inline eng::GameObject* findBelow(eng::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (eng::Transform* child : root->transform().children())
        if (eng::GameObject* found = findBelow(child->gameObject(), name)) return found;
    return nullptr;
}

template <class T>
T* missionScriptFor(eng::GameObject* piece) {
    if (!piece) return nullptr;
    if (T* up = piece->GetComponentInParent<T>()) return up;
    if (eng::GameObject* own = findBelow(assetRoot(piece), kMissionObject))
        if (T* script = own->GetComponent<T>()) return script;
    return partner::FindOptional<T>(kMissionObject);
}

}  // namespace scenario
