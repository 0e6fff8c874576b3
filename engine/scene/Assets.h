#pragma once
// Named assets: shared resources (pictures, sounds, skins) and prefabs, each
// registered by path ("car/Car1", "img/break0", "MainGui"). Loading a
// resource builds it once and shares it; loading a prefab gives a recipe
// that Instantiate turns into live objects.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// A prefab builds its objects (in the current creation batch) and returns the root.
struct Prefab {
    std::string path;
    std::function<GameObject*()> build;
};

class Assets {
public:
    template <class T>
    static void registerResource(std::string path, std::function<std::shared_ptr<T>()> make) {
        entries().insert_or_assign(std::move(path), Entry{std::type_index(typeid(T)), [make]() -> std::any { return make(); }, {}});
    }
    static void registerPrefab(std::string path, std::function<GameObject*()> build);
    static bool exists(std::string_view path);

    // Null (with one log line) when the path is unknown or holds another type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        Entry* e = find(path);
        if (!e || e->type != std::type_index(typeid(T))) {
            missing(path);
            return nullptr;
        }
        if (!e->cached.has_value()) e->cached = e->make();
        return std::any_cast<std::shared_ptr<T>>(e->cached);
    }
    static std::shared_ptr<Prefab> LoadPrefab(std::string_view path);

    // Forgets every cached resource (registrations stay).
    static void clearCache();
    // Forgets everything (tests).
    static void clearAll();

private:
    struct Entry {
        std::type_index type;
        std::function<std::any()> make;
        std::any cached;
    };
    static std::map<std::string, Entry, std::less<>>& entries();
    static Entry* find(std::string_view path);
    static void missing(std::string_view path);
};

// Builds a prefab's objects in the active scene; Awake runs once all exist.
// The root is named after the prefab's last path part + "(Clone)".
GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation);
GameObject* Instantiate(const Prefab& prefab);

}  // namespace eng
