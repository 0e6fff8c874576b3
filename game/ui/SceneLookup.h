#pragma once
// Null-safe calls to partners that are found by scene-object name and whose
// class this code does not link against: the object is looked up by name,
// the behaviour on it by its class name, and the operation by the name it was
// registered under (Behaviour::registerInvocable). A missing object, class or
// operation logs one line and does nothing, so a scene without a pause menu
// or a mission manager still drives.
#include <string_view>

#include "engine/scene/GameObject.h"

namespace SceneLookup {

// The object of that name, active or not; null when there is none.
eng::GameObject* Find(std::string_view objectName);

// The behaviour of class `className` on the object (the game's behaviours
// live in the global namespace; a class of that name inside a namespace
// matches too); null when it has none.
eng::Behaviour* FindBehaviour(eng::GameObject* object, std::string_view className);

// Calls `operation` on the `className` behaviour of the named object.
// Returns false (with one log line) when any part is missing.
bool Call(std::string_view objectName, std::string_view className, std::string_view operation);
bool Call(eng::Behaviour* target, std::string_view operation);

// The class name of a behaviour as FindBehaviour compares it.
std::string ClassName(const eng::Behaviour& b);

}  // namespace SceneLookup
