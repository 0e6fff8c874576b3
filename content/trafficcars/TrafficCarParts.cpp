#include "content/trafficcars/TrafficCarParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"

namespace content::trafficparts {

void addBody(eng::GameObject* car, const TrafficCarModel& m, float engineVolume, float engineReach) {
    auto* rb = car->AddComponent<eng::Rigidbody>();
    rb->setMass(m.mass);
    rb->setDrag(0.05f);
    rb->setAngularDrag(0.5f);
    rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);  // even motion at any frame rate
    auto* hull = car->AddComponent<eng::BoxCollider>();
    const float bottom = m.sillY + 0.05f;
    hull->setSize({m.width, m.roofY - bottom, m.length});
    hull->setCenter({0, (m.roofY + bottom) * 0.5f, 0});
    auto* engine = car->AddComponent<eng::AudioSource>();
    engine->clip = eng::Assets::Load<eng::AudioClip>("trafficcar/sound-engine");
    engine->loop = true;
    engine->volume = engineVolume;
    engine->spatialBlend = 1;
    engine->minDistance = 3;
    engine->maxDistance = engineReach;
}

eng::ParticleSystem* addCrashSmoke(eng::GameObject* car, const TrafficCarModel& m) {
    eng::GameObject* g = eng::GameObject::Create("CrashedSmokes", car);
    g->transform().setLocalPosition({0, m.beltY + 0.1f, m.length * 0.5f - 0.8f});
    g->transform().setLocalEulerAngles({-90, 0, 0});  // straight up out of the bonnet
    auto* p = g->AddComponent<eng::ParticleSystem>();
    p->emitting = false;
    p->emissionRate = 14;
    p->startSpeed = 1.4f;
    p->startLifetime = 3.f;
    p->startSize = 0.6f;
    p->endSizeFactor = 4.f;
    p->coneAngle = 18;
    p->gravityModifier = -0.04f;
    p->startColor = {0.22f, 0.22f, 0.23f, 0.75f};
    p->randomColor = true;
    p->startColor2 = {0.45f, 0.45f, 0.46f, 0.6f};
    p->renderMode = eng::RenderMode::Transparent;
    p->maxParticles = 120;
    auto* hiss = g->AddComponent<eng::AudioSource>();
    hiss->clip = eng::Assets::Load<eng::AudioClip>("trafficcar/sound-crash");
    hiss->playOnAwake = false;
    hiss->spatialBlend = 1;
    hiss->maxDistance = 120;
    g->SetActive(false);
    return p;
}

}  // namespace content::trafficparts
