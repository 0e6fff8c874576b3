#include "content/cars/CarAssets.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/CubeMap.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"

namespace content {

namespace {

template <class Make>
void sound(const char* path, Make make) {
    eng::Assets::registerResource<eng::AudioClip>(path, [make] { return make(); });
}

// A burst of white water with its splash; it clears itself away.
eng::GameObject* waterSplash() {
    eng::GameObject* g = eng::GameObject::Create("WaterSplash");
    g->transform().setEulerAngles({-90, 0, 0});  // the burst goes up
    auto* p = g->AddComponent<eng::ParticleSystem>();
    p->emitting = false;
    p->startSpeed = 7;
    p->startLifetime = 1.4f;
    p->startSize = 0.9f;
    p->endSizeFactor = 2.5f;
    p->coneAngle = 40;
    p->shapeRadius = 1.2f;
    p->gravityModifier = 1;
    p->startColor = {0.9f, 0.95f, 1, 0.85f};
    p->renderMode = eng::RenderMode::Transparent;
    p->Emit(90);
    auto* s = g->AddComponent<eng::AudioSource>();
    s->clip = eng::Assets::Load<eng::AudioClip>("sound/splash");
    s->spatialBlend = 0.6f;
    eng::Destroy(g, 3.f);
    return g;
}

}  // namespace

void registerCarAssets() {
    sound("sound/siren-wail", eng::synthSirenWail);
    sound("sound/siren-yelp", eng::synthSirenYelp);
    sound("sound/engine-loop", eng::synthEngineLoop);
    sound("sound/skid-loop", eng::synthSkidLoop);
    sound("sound/crash", eng::synthCrash);
    sound("sound/splash", eng::synthSplash);
    sound("sound/water-loop", eng::synthWaterLoop);
    eng::Assets::registerPrefab("fx/WaterSplash", waterSplash);
    // The plain sky reflection, unless the garage's content brings its own set.
    if (!eng::Assets::exists("renderer/cuberenderer0"))
        eng::Assets::registerResource<eng::CubeMap>("renderer/cuberenderer0", [] {
            return eng::CubeMap::gradient(32, {0.25f, 0.45f, 0.8f, 1}, {0.8f, 0.86f, 0.92f, 1}, {0.3f, 0.3f, 0.28f, 1});
        });
    eng::Assets::registerPrefab("car/Car1", buildPoliceCar);
}

}  // namespace content
