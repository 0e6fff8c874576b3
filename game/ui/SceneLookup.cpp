#include "game/ui/SceneLookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"

namespace SceneLookup {

eng::GameObject* Find(std::string_view objectName) {
    if (eng::GameObject* g = eng::GameObject::Find(objectName)) return g;
    return eng::GameObject::FindIncludingInactive(objectName);
}

std::string ClassName(const eng::Behaviour& b) {
    const char* mangled = typeid(b).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

namespace {
// "ManageMission" matches the game's class and a stand-in of that name
// inside a namespace (tests keep theirs in an anonymous one).
bool sameClass(std::string_view qualified, std::string_view className) {
    if (qualified == className) return true;
    return qualified.size() > className.size() + 2 && qualified.ends_with(className) &&
           qualified.substr(qualified.size() - className.size() - 2, 2) == "::";
}
}  // namespace

eng::Behaviour* FindBehaviour(eng::GameObject* object, std::string_view className) {
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
        auto* b = dynamic_cast<eng::Behaviour*>(c.get());
        if (b && !b->destroyRequested() && sameClass(ClassName(*b), className)) return b;
    }
    return nullptr;
}

bool Call(eng::Behaviour* target, std::string_view operation) {
    if (!target) return false;
    return target->callInvocable(operation);  // logs a missing operation itself
}

bool Call(std::string_view objectName, std::string_view className, std::string_view operation) {
    eng::GameObject* object = Find(objectName);
    if (!object) {
        eng::logLine("No scene object " + std::string(objectName) + " for " + std::string(operation));
        return false;
    }
    eng::Behaviour* b = FindBehaviour(object, className);
    if (!b) {
        eng::logLine("No " + std::string(className) + " on " + std::string(objectName) + " for " + std::string(operation));
        return false;
    }
    return Call(b, operation);
}

}  // namespace SceneLookup
