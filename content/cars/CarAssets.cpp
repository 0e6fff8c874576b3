#include "content/cars/CarAssets.h"

#include "content/cars/CarDesigns.h"
#include "content/cars/TyreModels.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/CubeMap.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/core/Texts.h"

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

struct Reflection {
    ReflectionChoice choice;
    eng::Color top, horizon, bottom;
};

const std::vector<Reflection>& reflections() {
    static const std::vector<Reflection> all = {
        {{0, TextId::BackdropSky}, {0.25f, 0.45f, 0.8f, 1}, {0.8f, 0.86f, 0.92f, 1}, {0.3f, 0.3f, 0.28f, 1}},
        {{1, TextId::BackdropDusk}, {0.35f, 0.22f, 0.45f, 1}, {1.f, 0.62f, 0.3f, 1}, {0.2f, 0.12f, 0.1f, 1}},
        {{2, TextId::BackdropShowroom}, {0.98f, 0.98f, 1.f, 1}, {0.55f, 0.57f, 0.6f, 1}, {0.12f, 0.12f, 0.13f, 1}},
        {{3, TextId::BackdropNight}, {0.03f, 0.05f, 0.14f, 1}, {0.25f, 0.3f, 0.6f, 1}, {0.02f, 0.02f, 0.03f, 1}},
    };
    return all;
}

}  // namespace

const std::vector<ReflectionChoice>& reflectionChoices() {
    static const std::vector<ReflectionChoice> choices = [] {
        std::vector<ReflectionChoice> c;
        for (const Reflection& r : reflections()) c.push_back(r.choice);
        return c;
    }();
    return choices;
}

void registerCarAssets() {
    sound("sound/siren-wail", eng::synthSirenWail);
    sound("sound/siren-yelp", eng::synthSirenYelp);
    sound("sound/engine-loop", eng::synthEngineLoop);
    sound("sound/skid-loop", eng::synthSkidLoop);
    sound("sound/crash", eng::synthCrash);
    sound("sound/splash", eng::synthSplash);
    sound("sound/water-loop", eng::synthWaterLoop);
    eng::Assets::registerPrefab("fx/WaterSplash", waterSplash);
    for (const Reflection& r : reflections()) {
        const Reflection look = r;
        eng::Assets::registerResource<eng::CubeMap>("renderer/cuberenderer" + std::to_string(r.choice.effect),
                                                    [look] { return eng::CubeMap::gradient(32, look.top, look.horizon, look.bottom); });
    }
    registerTyreModels();
    for (const CarDesign& d : carDesigns()) {
        const int n = d.number;
        eng::Assets::registerPrefab("car/Car" + std::to_string(n), [n] { return buildPlayerCar(*carDesign(n)); });
        eng::Assets::registerPrefab("carModel/Car" + std::to_string(n), [n] { return buildDisplayCar(*carDesign(n)); });
    }
}

}  // namespace content
