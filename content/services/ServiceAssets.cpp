#include "content/services/ServiceAssets.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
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
    eng::Assets::registerResource<eng::AudioClip>("snd/click", [] { return eng::synthClick(); });
    // Buttons everywhere play this one source, so clicks never pile up.
    eng::Assets::registerPrefab("ClicButton", [] {
        eng::GameObject* g = persistentObject("ClicButton");
        auto* source = g->AddComponent<eng::AudioSource>();
        source->clip = eng::Assets::Load<eng::AudioClip>("snd/click");
        source->playOnAwake = false;
        source->spatialBlend = 0.f;
        return g;
    });
    // No analytics client is attached on the desktop: the object only has to exist.
    eng::Assets::registerPrefab("GoogleAnalytics", [] { return persistentObject("GoogleAnalytics"); });
    // A bare object, so every scene finds it by name even where the
    // cross-promotion is not registered; content/ads replaces it with the
    // one that carries the manager.
    eng::Assets::registerPrefab("IASController", [] { return persistentObject("IASController"); });
    eng::Assets::registerPrefab("Admob", [] {
        eng::GameObject* g = persistentObject("Admob");
        g->AddComponent<AdmobController>();
        return g;
    });
}

}  // namespace content
