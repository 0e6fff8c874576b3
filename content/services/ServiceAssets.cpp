#include "content/services/ServiceAssets.h"

#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdmobController.h"
#include "game/core/DontDestroy.h"

namespace content {

namespace {
eng::GameObject* persistentObject(const char* name) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->AddComponent<DontDestroy>();
    return g;
}
}  // namespace

void registerServiceAssets() {
    // The click sound and the cross-promotion manager gain their behaviours
    // with the audio and advert-feed work; the objects exist from the start so
    // every scene finds them by name.
    eng::Assets::registerPrefab("ClicButton", [] { return persistentObject("ClicButton"); });
    // No analytics client is attached on the desktop: the object only has to exist.
    eng::Assets::registerPrefab("GoogleAnalytics", [] { return persistentObject("GoogleAnalytics"); });
    eng::Assets::registerPrefab("IASController", [] { return persistentObject("IASController"); });
    eng::Assets::registerPrefab("Admob", [] {
        eng::GameObject* g = persistentObject("Admob");
        g->AddComponent<AdmobController>();
        return g;
    });
}

}  // namespace content
