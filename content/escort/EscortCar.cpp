/*
 * Builds the escorted car as a tree of objects, with the controller, physics and driver components
 * on its root. The shape is a private copy of the traffic saloon, and the places of wheels, lights
 * and centre of mass are worked out from that model's measurements. The components are added
 * first, and each part is then entered in their fields as it is made, so a part left out of those
 * lists would be visible but not driven, braked or lit.
 */
#include "content/escort/EscortCar.h"

#include <memory>
#include <string>

#include "content/trafficcars/TrafficCarMeshes.h"
#include "content/trafficcars/TrafficCarModel.h"
#include "content/trafficcars/TrafficCarParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/missions/scenarios/AICarController.h"
#include "game/missions/scenarios/EscortCarPhysic.h"
#include "game/vehicle/Gyrophare.h"
#include "packages/vehicle/CarController.h"

namespace content {

namespace {

using eng::GameObject;
using eng::Vec3;

constexpr float kTravel = 0.2f;

// A saloon in the escorted guest's colours: a model of its own, so its meshes never mix with the traffic's.
const TrafficCarModel& model() {
    // Runs once, on the first call, and the same model is returned from then on. It needs a
    // traffic model named "Saloon" to copy. The paint list is cut to a single colour, so 0 is the
    // only valid paint index for this car.
    static const TrafficCarModel m = [] {
        TrafficCarModel copy = *findTrafficCarModel("Saloon");
        copy.name = "EscortSaloon";
        copy.paints = {eng::Color(0.06f, 0.07f, 0.1f)};
        copy.canBeArrested = false;
        return copy;
    }();
    return m;
}

std::shared_ptr<eng::Material> material(const char* name, const eng::Color& c, bool glow) {
    auto m = eng::Material::create(name);
    m->color = c;
    // A glowing material ignores the scene's light and emits its own colour, so lamps look the
    // same by day and night. The other kind is lit and slightly reflective, for bodywork.
    if (glow) {
        m->lit = false;
        m->emission = c;
    } else {
        m->specular = 0.7f;
        m->reflectivity = 0.35f;
    }
    return m;
}

GameObject* child(const char* name, GameObject* parent, const Vec3& at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setLocalPosition(at);
    return g;
}

void addWheels(GameObject* car, const TrafficCarModel& m, vehicle::CarController* ctl, SimpleCarPhysic* physic,
               const std::shared_ptr<eng::Material>& paint) {
    // The collider sits half the suspension travel above the wheel's resting centre, matching the
    // spring's 0.5 target. With a radius of 0.3, topY is 0.4 and the wheel settles 0.1 lower, so
    // its tread touches the car's ground level at 0.
    const float topY = m.wheelRadius + kTravel * 0.5f;
    auto mesh = trafficmesh::wheel(m);
    struct W { const char* name; float x, z; bool front; };
    const W wheels[] = {{"WheelFL", -m.trackHalf, m.frontAxleZ, true}, {"WheelFR", m.trackHalf, m.frontAxleZ, true},
                        {"WheelRL", -m.trackHalf, m.rearAxleZ, false}, {"WheelRR", m.trackHalf, m.rearAxleZ, false}};
    for (const W& w : wheels) {
        GameObject* wo = child(w.name, car, {w.x, topY, w.z});
        auto* wc = wo->AddComponent<eng::WheelCollider>();
        wc->radius = m.wheelRadius;
        wc->mass = 20;
        wc->suspensionDistance = kTravel;
        wc->suspensionSpring = {38000, 4400, 0.5f};
        wc->forceAppPointDistance = 0.2f;
        // The visible wheel is a sibling of the collider, not its child, so it can be turned and
        // moved with the suspension without disturbing the collider.
        GameObject* model = child((std::string(w.name) + "Model").c_str(), car, {w.x, topY, w.z});
        child("Tyre", model, eng::vec::zero)->AddComponent<eng::MeshRenderer>(mesh, paint);
        vehicle::CarWheel cw;
        cw.collider = wc;
        cw.model = model;
        // Front wheels steer; rear wheels drive and take the handbrake.
        cw.steer = w.front;
        cw.drive = !w.front;
        cw.handbrake = !w.front;
        cw.left = w.x < 0;
        // Each wheel is entered twice: with its model and roles in the controller, and as a bare
        // collider in the physics' front or rear list. Both must cover the same wheels.
        ctl->wheels.push_back(cw);
        (w.front ? physic->FrontWheels : physic->BackWheels).push_back(wc);
    }
}

// A blue light on the roof, pulsing while the car drives its route.
GameObject* roofLight(GameObject* car, const TrafficCarModel& m) {
    // Raised by half its height of 0.12, so the bar rests on the roof, a little ahead of the
    // cabin's middle.
    GameObject* bar = child("Gyrophare", car, {0, m.roofY + 0.06f, (m.cabinFrontZ + m.cabinRearZ) * 0.5f + 0.2f});
    bar->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::box({0.36f, 0.12f, 0.22f}), material("EscortLight", {0.15f, 0.35f, 1, 1}, true));
    auto* g = bar->AddComponent<Gyrophare>();
    // The sign of x picks both the name and the field: -0.1 becomes blue, 0.1 becomes blue2.
    for (float x : {-0.1f, 0.1f}) {
        auto* f = child(x < 0 ? "Blue" : "Blue2", bar, {x, 0.08f, 0})->AddComponent<eng::LensFlare>();
        f->color = {0.2f, 0.4f, 1, 1};
        f->size = 0.03f;
        f->fadeDistance = 200;
        f->ghosts = false;
        (x < 0 ? g->blue : g->blue2) = f;
    }
    return bar;
}

}  // namespace

GameObject* buildEscortCar(GameObject* parent) {
    const TrafficCarModel& m = model();
    GameObject* car = GameObject::Create("EscortCar", parent);
    trafficparts::addBody(car, m, 0.4f, 70);

    auto* ctl = car->AddComponent<vehicle::CarController>();
    // The preset goes first, so the values set below it stand even where it sets the same fields.
    ctl->ApplyPreset(vehicle::HandlingPreset::Normal);
    ctl->realMaxspeed = 140;
    ctl->maxSteerAngle = 38;
    ctl->minCollisionForce = 6;
    auto* physic = car->AddComponent<SimpleCarPhysic>();
    auto* driver = car->AddComponent<AICarController>();

    auto paint = material("EscortBody", eng::Color::white(), false);
    auto* body = child("Body", car, eng::vec::zero)->AddComponent<eng::MeshRenderer>(trafficmesh::detailedBody(m, 0), paint);
    body->castBlobShadow = true;
    addWheels(car, m, ctl, physic, paint);
    // The centre of mass lies 35% of the way from sill to belt line, low enough to resist rolling
    // over in turns. With a sill at 0.3 and a belt at 0.9 it would be at 0.51.
    physic->CoM = child("CoM", car, {0, m.sillY + (m.beltY - m.sillY) * 0.35f, 0.1f});
    auto brake = material("EscortBrakeLight", {1, 0.08f, 0.05f, 1}, true);
    // Mirrors one lamp to both sides. Its centre is 0.02 behind the tail, half its depth of 0.04,
    // so it sits on the surface instead of sinking into the body. Both lamps share one material.
    for (float s : {-1.f, 1.f}) {
        GameObject* light = child(s < 0 ? "BrakeLightL" : "BrakeLightR", car, {s * (m.width * 0.5f - 0.25f), m.beltY - 0.12f, -m.length * 0.5f - 0.02f});
        light->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::box({0.36f, 0.12f, 0.04f}), brake);
        physic->brakeLigths.push_back(light);
    }
    driver->crashedSmokes = trafficparts::addCrashSmoke(car, m);
    driver->Gyrophare = roofLight(car, m);
    return car;
}

}  // namespace content
