#include "content/trafficcars/TrafficCarAssets.h"

#include "content/trafficcars/TrafficCarModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"

namespace content {

namespace {

// A column of white water and its splash; it clears itself away.
eng::GameObject* watterSplash() {
    eng::GameObject* g = eng::GameObject::Create("WatterSplash");
    g->transform().setEulerAngles({-90, 0, 0});  // the burst goes up
    auto* p = g->AddComponent<eng::ParticleSystem>();
    p->emitting = false;
    p->startSpeed = 8;
    p->startLifetime = 1.6f;
    p->startSize = 1.1f;
    p->endSizeFactor = 2.8f;
    p->coneAngle = 35;
    p->shapeRadius = 1.6f;
    p->gravityModifier = 1;
    p->startColor = {0.9f, 0.95f, 1, 0.85f};
    p->renderMode = eng::RenderMode::Transparent;
    p->Emit(120);
    auto* s = g->AddComponent<eng::AudioSource>();
    s->clip = eng::Assets::Load<eng::AudioClip>("trafficcar/sound-splash");
    s->spatialBlend = 0.7f;
    eng::Destroy(g, 3.f);
    return g;
}

}  // namespace

void registerTrafficCarAssets() {
    eng::Assets::registerResource<eng::AudioClip>("trafficcar/sound-engine", [] { return eng::synthEngineLoop(); });
    eng::Assets::registerResource<eng::AudioClip>("trafficcar/sound-crash", [] { return eng::synthCrash(); });
    eng::Assets::registerResource<eng::AudioClip>("trafficcar/sound-splash", [] { return eng::synthSplash(); });
    eng::Assets::registerPrefab("WatterSplash", watterSplash);
    for (const TrafficCarModel& m : trafficCarModels()) {
        std::string name = m.name;
        eng::Assets::registerPrefab("trafficcar/" + name, [name] { return buildTrafficCar(name); });
    }
}

std::vector<std::string> trafficCarAssetPaths() {
    std::vector<std::string> paths;
    for (const TrafficCarModel& m : trafficCarModels()) paths.push_back(std::string("trafficcar/") + m.name);
    return paths;
}

}  // namespace content
