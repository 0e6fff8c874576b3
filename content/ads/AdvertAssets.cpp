#include "content/ads/AdvertAssets.h"

#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/ads/IAS_Manager.h"
#include "game/core/DontDestroy.h"

namespace content {

void registerAdvertAssets() {
    // Replaces the bare object the service assets register under this name.
    eng::Assets::registerPrefab("IASController", [] {
        eng::GameObject* g = eng::GameObject::Create("IASController");
        g->AddComponent<DontDestroy>();
        g->AddComponent<IAS_Manager>();
        return g;
    });
}

}  // namespace content
