// The police car: body and wheels, light bars and siren, the water-probe
// triggers, the shadow quad and the spray, and every behaviour the player's
// car carries. Dimensions: 4.7 m long, 1.84 m wide; y = 0 is the ground at rest.
#include <memory>
#include <string>

#include "content/cars/CarAssets.h"
#include "content/cars/CarMeshes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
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

constexpr int kCarLayer = 8;
constexpr float kWheelRadius = 0.34f;
constexpr float kWheelWidth = 0.24f;
constexpr float kTravel = 0.24f;
constexpr float kWheelX = 0.79f;
constexpr float kFrontZ = 1.42f, kRearZ = -1.38f;
// Wheel centre at full compression: at rest (half travel) the tyre touches y = 0.
constexpr float kWheelTopY = kWheelRadius + kTravel * 0.5f;

std::shared_ptr<eng::Material> material(const char* name, const Color& c) {
    auto m = eng::Material::create(name);
    m->color = c;
    return m;
}

std::shared_ptr<eng::Material> glow(const char* name, const Color& c) {
    auto m = material(name, c);
    m->lit = false;
    m->emission = c;
    return m;
}

GameObject* part(const char* name, GameObject* parent, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat,
                 const Vec3& at, const Vec3& euler = eng::vec::zero) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = kCarLayer;
    g->transform().setLocalPosition(at);
    g->transform().setLocalEulerAngles(euler);
    g->AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

GameObject* child(const char* name, GameObject* parent, const Vec3& at) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = kCarLayer;
    g->transform().setLocalPosition(at);
    return g;
}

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

eng::MeshRenderer* buildBody(GameObject* car) {
    auto paint = material("CarPaint", Color::white());
    paint->mainTexture = carmesh::livery();
    paint->reflectivity = 0.45f;
    paint->specular = 0.6f;
    // Tinted: the cabin shows through at high quality (InteriorHD).
    auto glass = material("CarGlass", {0.06f, 0.08f, 0.12f, 0.8f});
    glass->renderMode = eng::RenderMode::Transparent;
    glass->doubleSided = true;
    glass->reflectivity = 0.7f;
    glass->specular = 0.9f;
    GameObject* body = GameObject::Create("Body", car);
    body->layer = kCarLayer;
    auto* r = body->AddComponent<eng::MeshRenderer>();
    r->mesh = carmesh::body();
    r->setSharedMaterials({paint, glass});
    r->castBlobShadow = true;

    auto trim = material("Trim", {0.12f, 0.12f, 0.13f, 1});
    part("BumperFront", body, eng::MeshBuilder::box({1.86f, 0.22f, 0.18f}), trim, {0, 0.4f, 2.3f});
    part("BumperRear", body, eng::MeshBuilder::box({1.86f, 0.22f, 0.18f}), trim, {0, 0.4f, -2.3f});
    part("Grille", body, eng::MeshBuilder::box({0.9f, 0.16f, 0.04f}), trim, {0, 0.62f, 2.34f});
    auto pillar = material("Pillar", {0.94f, 0.94f, 0.95f, 1});
    auto head = glow("Headlight", {1, 0.97f, 0.85f, 1});
    auto tail = glow("Taillight", {0.85f, 0.05f, 0.05f, 1});
    for (float s : {-1.f, 1.f}) {
        part("Headlight", body, eng::MeshBuilder::box({0.34f, 0.12f, 0.04f}), head, {s * 0.64f, 0.66f, 2.33f});
        part("Taillight", body, eng::MeshBuilder::box({0.36f, 0.12f, 0.04f}), tail, {s * 0.66f, 0.82f, -2.33f});
        part("Mirror", body, eng::MeshBuilder::box({0.18f, 0.1f, 0.08f}), trim, {s * 1.0f, 1.02f, 1.15f});
        // Door pillar on the leaning cabin side, in the body colour.
        part("Pillar", body, eng::MeshBuilder::box({0.04f, 0.56f, 0.14f}), pillar, {s * 0.795f, 1.22f, -0.25f}, {0, 0, -s * 16.f});
    }
    return r;
}

// Seats, dashboard and steering wheel behind the tinted glass; the quality
// manager shows it only at high quality.
GameObject* buildInterior(GameObject* car) {
    GameObject* in = child("InteriorHD", car, eng::vec::zero);
    auto seat = material("Seat", {0.16f, 0.16f, 0.18f, 1});
    auto dash = material("Dashboard", {0.1f, 0.1f, 0.11f, 1});
    for (float x : {-0.4f, 0.4f}) {
        part("SeatBase", in, eng::MeshBuilder::box({0.5f, 0.14f, 0.5f}), seat, {x, 0.72f, -0.1f});
        part("SeatBack", in, eng::MeshBuilder::box({0.5f, 0.6f, 0.12f}), seat, {x, 1.05f, -0.4f}, {-12, 0, 0});
    }
    part("RearBench", in, eng::MeshBuilder::box({1.4f, 0.5f, 0.45f}), seat, {0, 0.9f, -1.15f});
    part("Dashboard", in, eng::MeshBuilder::box({1.5f, 0.22f, 0.4f}), dash, {0, 0.98f, 0.75f});
    part("SteeringWheel", in, eng::MeshBuilder::torus(0.17f, 0.025f, 16, 6), dash, {-0.4f, 1.08f, 0.5f}, {-65, 0, 0});
    return in;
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
        lf->brightness = 0;
        g->*f.slot = lf;
    }
    return g;
}

void buildLightsAndSiren(GameObject* car, GyroManage* gyro) {
    auto base = material("LightBarBase", {0.1f, 0.1f, 0.11f, 1});
    GameObject* bar = part("LightBar", car, eng::MeshBuilder::box({1.2f, 0.1f, 0.26f}), base, {0, 1.55f, -0.35f});
    part("LensRed", bar, eng::MeshBuilder::box({0.5f, 0.09f, 0.22f}), glow("LensRed", {0.8f, 0.05f, 0.05f, 1}), {-0.32f, 0.09f, 0});
    part("LensBlue", bar, eng::MeshBuilder::box({0.5f, 0.09f, 0.22f}), glow("LensBlue", {0.08f, 0.2f, 0.9f, 1}), {0.32f, 0.09f, 0});
    GameObject* top = child("Gyrophare1", bar, {0, 0.12f, 0});
    gyro->gyro1 = lightBar(top, 0.5f, 0.035f);
    GameObject* grille = child("Gyrophare2", car, {0, 0.62f, 2.37f});
    gyro->gyro2 = lightBar(grille, 0.3f, 0.018f);

    GameObject* sirenObj = child("Siren", car, {0, 1.2f, 1.8f});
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

void buildWheels(GameObject* car, vehicle::CarController* ctl) {
    auto rubber = material("Tyre", {0.07f, 0.07f, 0.08f, 1});
    rubber->specular = 0.05f;
    auto rim = material("Rim", {0.78f, 0.8f, 0.84f, 1});
    rim->specular = 0.8f;
    auto mesh = carmesh::wheel(kWheelRadius, kWheelWidth);
    struct W { const char* name; float x, z; bool front; };
    const W wheels[] = {{"WheelFL", -kWheelX, kFrontZ, true}, {"WheelFR", kWheelX, kFrontZ, true},
                        {"WheelRL", -kWheelX, kRearZ, false}, {"WheelRR", kWheelX, kRearZ, false}};
    for (const W& w : wheels) {
        GameObject* wo = child(w.name, car, {w.x, kWheelTopY, w.z});
        auto* wc = wo->AddComponent<eng::WheelCollider>();
        wc->radius = kWheelRadius;
        wc->mass = 22;
        wc->suspensionDistance = kTravel;
        wc->suspensionSpring = {38000, 4200, 0.5f};
        wc->forceAppPointDistance = 0.25f;  // forces a little below the centre of mass: less body roll
        GameObject* model = child((std::string(w.name) + "Model").c_str(), car, {w.x, kWheelTopY, w.z});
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

void buildShadowAndSpray(GameObject* car) {
    auto shade = eng::Material::create("CarShadow");
    shade->color = {0, 0, 0, 0.9f};
    shade->lit = false;
    shade->renderMode = eng::RenderMode::Transparent;
    shade->mainTexture = eng::Texture::fromImage(eng::ProceduralImages::softDot(64, 0.35f), {});
    part("OmbrePlane", car, eng::MeshBuilder::plane(2.4f, 5.2f), shade, {0, 0.06f, 0});

    GameObject* slip = child("SlipWater", car, eng::vec::zero);
    auto* water = slip->AddComponent<eng::AudioSource>();
    water->clip = clip("sound/water-loop");
    water->loop = true;
    water->playOnAwake = false;
    for (float s : {-1.f, 1.f}) {
        GameObject* g = child(s < 0 ? "SprayL" : "SprayR", slip, {s * 1.0f, 0.15f, 0});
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
eng::ParticleSystem* exhaustFlame(GameObject* car) {
    part("Exhaust", car, eng::MeshBuilder::cylinder(0.05f, 0.2f, 10), material("ExhaustPipe", {0.3f, 0.3f, 0.32f, 1}),
         {0.55f, 0.3f, -2.38f}, {90, 0, 0});
    GameObject* g = child("ExhaustFlame", car, {0.55f, 0.3f, -2.5f});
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

void buildColliders(GameObject* car) {
    GameObject* hull = child("BodyCollider", car, {0, 0.62f, 0});
    hull->AddComponent<eng::BoxCollider>()->setSize({1.82f, 0.62f, 4.6f});
    GameObject* cabin = child("CabinCollider", car, {0, 1.2f, -0.35f});
    cabin->AddComponent<eng::BoxCollider>()->setSize({1.5f, 0.55f, 2.4f});
    // The water volumes look for these (layer 8, tagged).
    waterProbe(car, "TopWater", {0, 1.45f, -0.3f}, {1.2f, 0.1f, 1.8f});
    waterProbe(car, "SlipWaterL", {-kWheelX, 0.12f, 0}, {0.3f, 0.2f, 3.2f});
    waterProbe(car, "SlipWaterR", {kWheelX, 0.12f, 0}, {0.3f, 0.2f, 3.2f});
}

}  // namespace

GameObject* buildPoliceCar() {
    GameObject* car = GameObject::Create("Car1");
    car->layer = kCarLayer;
    car->tag = "Player";
    auto* rb = car->AddComponent<eng::Rigidbody>();
    rb->setMass(1400);
    rb->setDrag(0.05f);
    rb->setAngularDrag(0.5f);
    rb->setCenterOfMass({0, 0.45f, 0.08f});
    buildColliders(car);

    auto* ctl = car->AddComponent<vehicle::CarController>();
    ctl->realMaxspeed = 200;
    ctl->groundMaterials = {
        {"Road", 1.0f, 0.0f, true, true, {1, 1, 1, 1}},
        {"Grass", 0.82f, 0.6f, true, false, {0.55f, 0.6f, 0.4f, 0.7f}},
        {"Dirt", 0.7f, 0.9f, true, false, {0.62f, 0.5f, 0.36f, 0.8f}},
    };
    eng::MeshRenderer* body = buildBody(car);
    buildWheels(car, ctl);
    ctl->effects.engineSound = sound(car, "EngineSound", "sound/engine-loop", true, 0.35f);
    ctl->effects.skidSound = sound(car, "SkidSound", "sound/skid-loop", true, 0.4f);
    ctl->effects.crashSound = sound(car, "CrashSound", "sound/crash", false, 1);
    ctl->effects.crashClip = clip("sound/crash");
    ctl->effects.exhaustFlame = exhaustFlame(car);

    auto* info = car->AddComponent<CarInfoInGame>();
    info->ID = "Car1";
    info->BodyRenderer = body;
    info->matIndex = 0;
    auto* physics = car->AddComponent<CarPhysics>();
    physics->heliSplash = eng::Assets::LoadPrefab("fx/WaterSplash");

    auto* gyro = car->AddComponent<GyroManage>();
    gyro->isActive = false;
    buildLightsAndSiren(car, gyro);
    buildShadowAndSpray(car);
    car->AddComponent<Ombre>();

    car->AddComponent<MyPlayerManager>()->InteriorHD = buildInterior(car);
    car->AddComponent<PlayerMove>();
    car->AddComponent<InputClavier>();
    car->AddComponent<InputTactil>();
    car->AddComponent<InputGyro>();
    return car;
}

}  // namespace content
