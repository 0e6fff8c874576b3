#include "engine/scene/Assets.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace eng {

std::map<std::string, Assets::Entry, std::less<>>& Assets::entries() {
    static std::map<std::string, Entry, std::less<>> e;
    return e;
}

Assets::Entry* Assets::find(std::string_view path) {
    auto& e = entries();
    auto it = e.find(path);
    return it == e.end() ? nullptr : &it->second;
}

void Assets::missing(std::string_view path) { logLine("Assets: no asset " + std::string(path)); }

void Assets::registerPrefab(std::string path, std::function<GameObject*()> build) {
    auto prefab = std::make_shared<Prefab>(Prefab{path, std::move(build)});
    entries().insert_or_assign(std::move(path), Entry{std::type_index(typeid(Prefab)), [prefab]() -> std::any { return prefab; }, {}});
}

bool Assets::exists(std::string_view path) { return find(path) != nullptr; }

std::shared_ptr<Prefab> Assets::LoadPrefab(std::string_view path) { return Load<Prefab>(path); }

void Assets::clearCache() {
    for (auto& [k, e] : entries())
        if (e.type != std::type_index(typeid(Prefab))) e.cached.reset();
}

void Assets::clearAll() { entries().clear(); }

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation) {
    GameObject* root = nullptr;
    {
        Runtime::Batch batch;
        root = prefab.build ? prefab.build() : nullptr;
        if (root) {
            auto slash = prefab.path.rfind('/');
            root->name = (slash == std::string::npos ? prefab.path : prefab.path.substr(slash + 1)) + "(Clone)";
            root->transform().setPosition(position);
            root->transform().setRotation(rotation);
        }
    }
    if (!root) logLine("Instantiate: prefab " + prefab.path + " built nothing");
    return root;
}

GameObject* Instantiate(const Prefab& prefab) { return Instantiate(prefab, vec::zero, quatIdentity()); }

}  // namespace eng
