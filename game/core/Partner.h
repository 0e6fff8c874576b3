#pragma once
// How a behaviour finds the partners it calls: by the scene-object name the
// game gives them, then by type, once, at set-up. A missing partner is said in
// one log line at that moment (naming who wanted it), and the caller then
// holds an empty Ref: later calls are plain null checks, never lookups.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace partner {

// The scene object of that name, active or not (dialog panels and pads are
// often hidden when their partners look them up); null when there is none.
inline eng::GameObject* FindObject(std::string_view name) {
    if (eng::GameObject* g = eng::GameObject::Find(name)) return g;
    return eng::GameObject::FindIncludingInactive(name);
}

// The T on the object named `objectName`; logs and returns null when the
// object or its T is missing. `wantedBy` names the caller in the log line.
template <class T>
T* Find(std::string_view objectName, std::string_view wantedBy) {
    eng::GameObject* object = FindObject(objectName);
    if (!object) {
        eng::logLine(std::string(wantedBy) + ": no scene object \"" + std::string(objectName) + "\"");
        return nullptr;
    }
    T* found = object->GetComponent<T>();
    if (!found)
        eng::logLine(std::string(wantedBy) + ": \"" + std::string(objectName) + "\" lacks the behaviour it needs");
    return found;
}

// Same, for partners a scene may leave out on purpose (a test track without
// dialogs): no log line when absent.
template <class T>
T* FindOptional(std::string_view objectName) {
    eng::GameObject* object = FindObject(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace partner
