// The player's car in the city ("car/Car<n>"): body and wheels from its
// design, light bars and siren, the water-probe triggers, the shadow quad and
// the spray, and every behaviour the player's car carries. y = 0 is the
// ground at rest. Car 1's figures are the ones the city was tuned with.
#include <memory>
#include <string>

#include "content/cars/CarAssets.h"
#include "content/cars/CarDesigns.h"
#include "content/cars/CarMeshes.h"
#include "content/cars/CarParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralImages.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/ui/InputClavier.h"
#include "game/ui/InputGyro.h"
#include "game/ui/InputTactil.h"
#include "game/vehicle/CarInfoInGame.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"
#include "game/vehicle/Ombre.h"
#include "game/vehicle/PlayerMove.h"
#include "packages/vehicle/CarController.h"

namespace content {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;
using carparts::child;
using carparts::glow;
using carparts::material;
using carparts::part;

std::shared_ptr<eng::AudioClip> clip(const char* path) { return eng::Assets::Load<eng::AudioClip>(path); }

eng::AudioSource* sound(GameObject* parent, const char* name, const char* clipPath, bool loop, float volume) {
    GameObject* g = child(name, parent, {0, 0.6f, 0});
    auto* s = g->AddComponent<eng::AudioSource>();
    s->clip = clip(clipPath);
    s->loop = loop;
    s->volume = volume;
    s->playOnAwake = false;
    return s;
}

// Six flares (blue, red, white, twice each) pulsed by a Gyrophare on `bar`.
Gyrophare* lightBar(GameObject* bar, float halfSpan, float flareSize) {
    auto* g = bar->AddComponent<Gyrophare>();
    struct F { const char* name; Color c; float x; eng::Ref<eng::LensFlare> Gyrophare::*slot; };
    const F flares[] = {
        {"Blue", {0.15f, 0.3f, 1, 1}, halfSpan, &Gyrophare::blue},        {"Red", {1, 0.1f, 0.08f, 1}, -halfSpan, &Gyrophare::red},
        {"White", {1, 1, 1, 1}, halfSpan * 0.35f, &Gyrophare::white},     {"Blue2", {0.15f, 0.3f, 1, 1}, halfSpan * 0.7f, &Gyrophare::blue2},
        {"Red2", {1, 0.1f, 0.08f, 1}, -halfSpan * 0.7f, &Gyrophare::red2}, {"White2", {1, 1, 1, 1}, -halfSpan * 0.35f, &Gyrophare::white2},
    };
    for (const F& f : flares) {
        GameObject* o = child(f.name, bar, {f.x, 0.02f, 0});
        auto* lf = o->AddComponent<eng::LensFlare>();
        lf->color = f.c;
        lf->size = flareSize;
        lf->fadeDistance = 250;
        lf->ghosts = false;  // a roof lamp a few metres from the camera
        lf->brightness = 0;
        g->*f.slot = lf;
    }
    return g;
}

void buildLightsAndSiren(GameObject* car, const CarDesign& d, GyroManage* gyro) {
    GameObject* bar = carparts::buildLightBarHousing(car, d);
    GameObject* top = child("Gyrophare1", bar, {0, 0.12f, 0});
    gyro->gyro1 = lightBar(top, 0.5f, 0.035f);
    GameObject* grille = child("Gyrophare2", car, {0, d.lampY - 0.04f, d.halfLength() + 0.02f});
    gyro->gyro2 = lightBar(grille, 0.3f, 0.018f);

    GameObject* sirenObj = child("Siren", car, {0, d.lightBar.y - 0.35f, d.halfLength() - 0.55f});
    auto* src = sirenObj->AddComponent<eng::AudioSource>();
    src->loop = true;
    src->playOnAwake = false;
    auto* siren = sirenObj->AddComponent<Siren>();
    siren->a = {clip("sound/siren-wail"), clip("sound/siren-yelp")};
    gyro->audioSiren = siren;
}

eng::ParticleSystem* smokeAt(GameObject* car, const Vec3& at) {
    GameObject* g = child("TyreSmoke", car, at);
    g->transform().setLocalEulerAngles({-30, 180, 0});  // backwards and up
    auto* p = g->AddComponent<eng::ParticleSystem>();
    p->emitting = false;
    p->emissionRate = 0;
    p->startSpeed = 1.2f;
    p->startLifetime = 1.6f;
    p->startSize = 0.7f;
    p->endSizeFactor = 3.5f;
    p->coneAngle = 35;
    p->gravityModifier = -0.03f;
    p->renderMode = eng::RenderMode::Transparent;
    p->maxParticles = 160;
    return p;
}

void buildWheels(GameObject* car, const CarDesign& d, vehicle::CarController* ctl) {
    auto rubber = material("Tyre", {0.07f, 0.07f, 0.08f, 1});
    rubber->specular = 0.05f;
    auto rim = material("Rim", {0.78f, 0.8f, 0.84f, 1});
    rim->specular = 0.8f;
    auto mesh = carmesh::wheel(carparts::kTyreRadius, carparts::kTyreWidth);
    // Wheel centre at full compression: at rest (half travel) the tyre touches y = 0.
    const float topY = d.wheelRadius + d.suspensionTravel * 0.5f;
    const float springScale = d.mass / 1400.f;
    struct W { const char* name; float x, z; bool front; };
    const W wheels[] = {{"WheelFL", -d.track, d.frontZ, true}, {"WheelFR", d.track, d.frontZ, true},
                        {"WheelRL", -d.track, d.rearZ, false}, {"WheelRR", d.track, d.rearZ, false}};
    for (const W& w : wheels) {
        GameObject* wo = child(w.name, car, {w.x, topY, w.z});
        auto* wc = wo->AddComponent<eng::WheelCollider>();
        wc->radius = d.wheelRadius;
        wc->mass = 22 * d.wheelRadius / carparts::kTyreRadius;
        wc->suspensionDistance = d.suspensionTravel;
        wc->suspensionSpring = {38000 * springScale, 4200 * springScale, 0.5f};
        wc->forceAppPointDistance = 0.25f;  // forces a little below the centre of mass: less body roll
        GameObject* model = child((std::string(w.name) + "Model").c_str(), car, {w.x, topY, w.z});
        model->transform().setLocalScale(carparts::wheelScale(d));
        GameObject* tyre = part("Tyre", model, mesh, rubber, eng::vec::zero);
        tyre->GetComponent<eng::MeshRenderer>()->setSharedMaterials({rubber, rim});
        if (w.x < 0) tyre->transform().setLocalEulerAngles({0, 180, 0});
        vehicle::CarWheel cw;
        cw.collider = wc;
        cw.model = model;
        cw.smoke = smokeAt(car, {w.x, 0.05f, w.z});
        cw.steer = w.front;
        cw.drive = !w.front;
        cw.handbrake = !w.front;
        cw.left = w.x < 0;
        ctl->wheels.push_back(cw);
    }
}

GameObject* waterProbe(GameObject* car, const char* tag, const Vec3& at, const Vec3& size) {
    GameObject* g = child(tag, car, at);
    g->tag = tag;
    auto* c = g->AddComponent<eng::BoxCollider>();
    c->setSize(size);
    c->setTrigger(true);
    return g;
}

void buildShadowAndSpray(GameObject* car, const CarDesign& d) {
    auto shade = eng::Material::create("CarShadow");
    shade->color = {0, 0, 0, 0.9f};
    shade->lit = false;
    shade->renderMode = eng::RenderMode::Transparent;
    shade->mainTexture = eng::Texture::fromImage(eng::ProceduralImages::softDot(64, 0.35f), {});
    part("OmbrePlane", car, eng::MeshBuilder::plane(2 * d.halfWidth() + 0.56f, d.shape.length + 0.5f), shade, {0, 0.06f, 0});

    GameObject* slip = child("SlipWater", car, eng::vec::zero);
    auto* water = slip->AddComponent<eng::AudioSource>();
    water->clip = clip("sound/water-loop");
    water->loop = true;
    water->playOnAwake = false;
    for (float s : {-1.f, 1.f}) {
        GameObject* g = child(s < 0 ? "SprayL" : "SprayR", slip, {s * (d.halfWidth() + 0.08f), 0.15f, 0});
        g->transform().setLocalEulerAngles({-35, s * 70, 0});  // outwards, up and back
        auto* p = g->AddComponent<eng::ParticleSystem>();
        p->emitting = false;
        p->emissionRate = 90;
        p->startSpeed = 0;
        p->startLifetime = 0.7f;
        p->startSize = 0.35f;
        p->endSizeFactor = 2.2f;
        p->coneAngle = 30;
        p->shapeRadius = 0.6f;
        p->gravityModifier = 0.9f;
        p->startColor = {0.85f, 0.92f, 1, 0.8f};
        p->renderMode = eng::RenderMode::Transparent;
    }
}

// Flames from the exhaust on up-shifts (the drift set-up switches them on).
eng::ParticleSystem* exhaustFlame(GameObject* car, const CarDesign& d) {
    const float x = 0.55f * d.halfWidth() / 0.92f, y = d.bumperY - 0.1f, z = -d.halfLength();
    part("Exhaust", car, eng::MeshBuilder::cylinder(0.05f, 0.2f, 10), material("ExhaustPipe", {0.3f, 0.3f, 0.32f, 1}), {x, y, z - 0.03f},
         {90, 0, 0});
    GameObject* g = child("ExhaustFlame", car, {x, y, z - 0.15f});
    g->transform().setLocalEulerAngles({0, 180, 0});  // out of the back
    auto* p = g->AddComponent<eng::ParticleSystem>();
    p->emitting = false;
    p->startSpeed = 4;
    p->startLifetime = 0.18f;
    p->startSize = 0.25f;
    p->endSizeFactor = 0.3f;
    p->coneAngle = 8;
    p->startColor = {1, 0.55f, 0.15f, 1};
    p->randomColor = true;
    p->startColor2 = {0.4f, 0.5f, 1, 1};
    p->renderMode = eng::RenderMode::Additive;
    return p;
}

void buildColliders(GameObject* car, const CarDesign& d) {
    GameObject* hull = child("BodyCollider", car, d.hullBox.centre);
    hull->AddComponent<eng::BoxCollider>()->setSize(d.hullBox.size);
    GameObject* cabin = child("CabinCollider", car, d.cabinBox.centre);
    cabin->AddComponent<eng::BoxCollider>()->setSize(d.cabinBox.size);
    // The water volumes look for these (layer 8, tagged).
    const float slipLength = d.frontZ - d.rearZ + 0.4f;
    waterProbe(car, "TopWater", d.topWater.centre, d.topWater.size);
    waterProbe(car, "SlipWaterL", {-d.track, 0.12f, 0}, {0.3f, 0.2f, slipLength});
    waterProbe(car, "SlipWaterR", {d.track, 0.12f, 0}, {0.3f, 0.2f, slipLength});
}

void tuneHandling(vehicle::CarController& ctl, const CarDesign& d) {
    const Handling h = handlingFor(d);
    ctl.realMaxspeed = h.topSpeedKmh;
    ctl.maxspeed = h.topSpeedKmh;
    vehicle::EngineSettings engine = ctl.powertrain.settings();
    engine.maxTorque = h.maxTorque;
    ctl.powertrain = vehicle::Powertrain(engine);
    ctl.highSpeedSteerAngle *= h.steerScale;
    ctl.steerRate *= h.steerScale;
    ctl.antiRollFront *= h.steerScale;
    ctl.antiRollRear *= h.steerScale;
}

}  // namespace

GameObject* buildPlayerCar(const CarDesign& d) {
    GameObject* car = GameObject::Create("Car" + std::to_string(d.number));
    car->layer = carparts::kCarLayer;
    car->tag = "Player";
    auto* rb = car->AddComponent<eng::Rigidbody>();
    rb->setMass(d.mass);
    rb->setDrag(0.05f);
    rb->setAngularDrag(0.5f);
    rb->setCenterOfMass(d.centreOfMass);
    rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);  // even motion at any frame rate
    buildColliders(car, d);

    auto* ctl = car->AddComponent<vehicle::CarController>();
    ctl->realMaxspeed = 200;
    ctl->stabilityAssist = true;  // a held key and a floored throttle drift, never spin
    if (d.number != 1) tuneHandling(*ctl, d);
    ctl->groundMaterials = {
        {"Road", 1.0f, 0.0f, true, true, {1, 1, 1, 1}},
        {"Grass", 0.82f, 0.6f, true, false, {0.55f, 0.6f, 0.4f, 0.7f}},
        {"Dirt", 0.7f, 0.9f, true, false, {0.62f, 0.5f, 0.36f, 0.8f}},
    };
    const carparts::Body body = carparts::buildBody(car, d);
    buildWheels(car, d, ctl);
    ctl->effects.engineSound = sound(car, "EngineSound", "sound/engine-loop", true, 0.35f);
    ctl->effects.skidSound = sound(car, "SkidSound", "sound/skid-loop", true, 0.4f);
    ctl->effects.crashSound = sound(car, "CrashSound", "sound/crash", false, 1);
    ctl->effects.crashClip = clip("sound/crash");
    ctl->effects.exhaustFlame = exhaustFlame(car, d);

    auto* info = car->AddComponent<CarInfoInGame>();
    info->ID = d.id;
    info->BodyRenderer = body.renderer;
    info->matIndex = 0;
    auto* physics = car->AddComponent<CarPhysics>();
    physics->heliSplash = eng::Assets::LoadPrefab("fx/WaterSplash");

    auto* gyro = car->AddComponent<GyroManage>();
    gyro->isActive = false;
    buildLightsAndSiren(car, d, gyro);
    buildShadowAndSpray(car, d);
    car->AddComponent<Ombre>();

    car->AddComponent<MyPlayerManager>()->InteriorHD = carparts::buildInterior(car, d);
    car->AddComponent<PlayerMove>();
    car->AddComponent<InputClavier>();
    car->AddComponent<InputTactil>();
    car->AddComponent<InputGyro>();
    return car;
}

GameObject* buildPoliceCar() { return buildPlayerCar(*carDesign(1)); }

}  // namespace content
