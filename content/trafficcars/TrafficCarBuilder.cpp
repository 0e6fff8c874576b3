// One traffic car as scene objects: the body with its behaviours on the root,
// the detailed model on four physics wheels under "RealCar", the far model
// under "ImposterCar", the roof beacon, the crash smoke and the markers.
#include <map>
#include <memory>
#include <string>

#include "content/trafficcars/TrafficCarAssets.h"
#include "content/trafficcars/TrafficCarMeshes.h"
#include "content/trafficcars/TrafficCarModel.h"
#include "content/trafficcars/TrafficCarParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficCarAI.h"
#include "game/traffic/TrafficNavigation.h"
#include "game/traffic/TrafficWheelPoser.h"

namespace content {

namespace {

using eng::GameObject;
using eng::Vec3;

constexpr float kTravel = 0.2f;

GameObject* child(const char* name, GameObject* parent, const Vec3& at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setLocalPosition(at);
    return g;
}

std::shared_ptr<eng::Material> bodyMaterial() {
    static const auto m = [] {
        auto mat = eng::Material::create("TrafficCarBody");
        mat->specular = 0.55f;
        mat->reflectivity = 0.3f;
        return mat;
    }();
    return m;
}

std::shared_ptr<eng::Material> beaconMaterial() {
    static const auto m = [] {
        auto mat = eng::Material::create("ArrestBeacon");
        mat->color = {1, 0.15f, 0.1f, 1};
        mat->emission = {1, 0.15f, 0.1f, 1};
        mat->lit = false;
        return mat;
    }();
    return m;
}

void addWheels(GameObject* real, const TrafficCarModel& m, TSSimpleCar* sc) {
    const float topY = m.wheelRadius + kTravel * 0.5f;  // at rest (half travel) the tyre touches y = 0
    const float weightShare = m.mass / 1400.f;
    auto mesh = trafficmesh::wheel(m);
    auto* poser = real->AddComponent<TrafficWheelPoser>();
    struct W { const char* name; float x, z; bool front; };
    const W wheels[] = {{"WheelFL", -m.trackHalf, m.frontAxleZ, true}, {"WheelFR", m.trackHalf, m.frontAxleZ, true},
                        {"WheelRL", -m.trackHalf, m.rearAxleZ, false}, {"WheelRR", m.trackHalf, m.rearAxleZ, false}};
    for (const W& w : wheels) {
        GameObject* wo = child(w.name, real, {w.x, topY, w.z});
        auto* wc = wo->AddComponent<eng::WheelCollider>();
        wc->radius = m.wheelRadius;
        wc->mass = 20 * weightShare;
        wc->suspensionDistance = kTravel;
        wc->suspensionSpring = {36000 * weightShare, 4300 * weightShare, 0.5f};
        wc->forceAppPointDistance = 0.2f;
        GameObject* model = child((std::string(w.name) + "Model").c_str(), real, {w.x, m.wheelRadius, w.z});
        model->AddComponent<eng::MeshRenderer>(mesh, bodyMaterial());
        poser->wheels.push_back({wc, model});
        (w.front ? sc->FrontWheels : sc->BackWheels).push_back(wc);
    }
}

GameObject* addBeacon(GameObject* car, const TrafficCarModel& m, TSSimpleCar* sc) {
    GameObject* b = child("ArrestBeacon", car, {0, m.roofY + 0.08f, (m.cabinFrontZ + m.cabinRearZ) * 0.5f});
    auto* r = b->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::box({0.5f, 0.14f, 0.24f}), beaconMaterial());
    sc->ArrestBeacon = b;
    sc->ArrestBeaconRenderer = r;
    return b;
}

int nextPaint(const TrafficCarModel& m) {
    static std::map<std::string, int> counters;
    return counters[m.name]++;
}

}  // namespace

GameObject* buildTrafficCar(const std::string& modelName) {
    const TrafficCarModel* found = findTrafficCarModel(modelName);
    if (!found) {
        eng::logLine("traffic car: no model named " + modelName);
        return nullptr;
    }
    const TrafficCarModel& m = *found;
    const int paint = nextPaint(m);

    GameObject* car = GameObject::Create(std::string("Traffic") + m.name);
    car->tag = "TrafficCar";
    trafficparts::addBody(car, m, 0.35f, 60);

    car->AddComponent<TrafficNavigation>();
    car->AddComponent<TrafficCarAI>();
    car->AddComponent<ArrestAiController>()->setEnabled(false);
    auto* sc = car->AddComponent<TSSimpleCar>();
    sc->CanBeArrested = m.canBeArrested;
    sc->carCanCrash = true;
    sc->MaxSpeed = m.maxSpeed;
    sc->currentMaxSpeed = m.maxSpeed;

    GameObject* real = child("RealCar", car, eng::vec::zero);
    auto* bodyRenderer = child("Body", real, eng::vec::zero)->AddComponent<eng::MeshRenderer>(trafficmesh::detailedBody(m, paint), bodyMaterial());
    bodyRenderer->castBlobShadow = true;
    addWheels(real, m, sc);
    GameObject* imposter = child("ImposterCar", car, eng::vec::zero);
    imposter->AddComponent<eng::MeshRenderer>(trafficmesh::imposter(m, paint), bodyMaterial());
    sc->RealCar = real;
    sc->ImposterCar = imposter;

    sc->CoM = child("CoM", car, {0, m.sillY + (m.beltY - m.sillY) * 0.4f, 0.1f});
    sc->crashedSmokes = trafficparts::addCrashSmoke(car, m);
    addBeacon(car, m, sc);
    return car;
}

}  // namespace content
