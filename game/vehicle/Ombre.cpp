#include "game/vehicle/Ombre.h"

#include "engine/scene/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/CarPhysics.h"

namespace {
constexpr float kProbeLength = 20;
constexpr float kLift = 0.06f;  // the shadow floats this far above the ground

eng::GameObject* findBelow(eng::Transform& t, std::string_view name) {
    for (eng::Transform* c : t.children()) {
        if (c->gameObject()->name == name) return c->gameObject();
        if (eng::GameObject* g = findBelow(*c, name)) return g;
    }
    return nullptr;
}

// The rotation that turns +y onto `to`.
eng::Quat fromUp(const eng::Vec3& to) {
    const eng::Vec3 up = eng::vec::up;
    const float d = glm::dot(up, to);
    if (d > 0.99999f) return eng::quatIdentity();
    if (d < -0.99999f) return eng::angleAxis(180, eng::vec::right);
    const eng::Vec3 axis = glm::normalize(glm::cross(up, to));
    return glm::angleAxis(std::acos(std::clamp(d, -1.f, 1.f)), axis);
}
}  // namespace

void Ombre::Start() {
    thisTransform = &transform();
    car_ = GetComponent<CarPhysics>();
    eng::GameObject* plane = findBelow(transform(), "OmbrePlane");
    if (!plane) plane = eng::GameObject::Find("OmbrePlane");
    eng::GameObject* slip = findBelow(transform(), "SlipWater");
    if (!slip) slip = eng::GameObject::Find("SlipWater");
    ombrePlane = plane;
    waterSlip = slip;
    if (slip) {
        auto sprays = slip->GetComponentsInChildren<eng::ParticleSystem>(true);
        if (!sprays.empty()) waterSlipL = sprays[0];
        if (sprays.size() > 1) waterSlipR = sprays[1];
        audioWater = slip->GetComponent<eng::AudioSource>();
    }
    setSpray(false, false);
    setSpray(true, false);
    if (plane)
        if (auto* r = plane->GetComponent<eng::MeshRenderer>()) {
            material = r->material();
            if (material) newColor = material->color;
        }
}

void Ombre::setSpray(bool LR, bool on) {
    (LR ? activeWaterSlipR : activeWaterSlipL) = on;
    if (eng::ParticleSystem* p = (LR ? waterSlipR : waterSlipL).get()) p->emitting = on;
}

void Ombre::UpdateSlipWater(bool LR, bool onoff) {
    int& wet = LR ? wetR_ : wetL_;
    wet = onoff ? wet + 1 : std::max(0, wet - 1);
    const bool on = wet > 0;
    setSpray(LR, on);
    eng::AudioSource* sound = audioWater.get();
    if (!sound) return;
    if (!on) sound->Stop();  // one shared sound: either side going dry silences it
    else if (!sound->isPlaying()) sound->Play();
}

void Ombre::Update() {
    eng::Transform& car = transform();
    const eng::Vec3 pos = car.position();
    const bool found = eng::Physics::Raycast(pos + eng::vec::up, -eng::vec::up, hit, kProbeLength, layerMask,
                                             eng::QueryTriggerInteraction::Ignore);
    distance = found ? hit.distance : kProbeLength;
    const eng::Vec3 normal = found ? hit.normal : eng::vec::up;

    if (eng::GameObject* plane = ombrePlane.get()) {
        eng::Transform& t = plane->transform();
        newPosition = {pos.x, pos.y + 1 - (distance - kLift), pos.z};
        t.setPosition(newPosition);
        const eng::Vec3 up = Utils::SmoothVector(t.up(), normal, 6);
        const eng::Vec3 safeUp = glm::dot(up, up) > 1e-6f ? glm::normalize(up) : eng::vec::up;
        t.setRotation(fromUp(safeUp) * eng::angleAxis(car.localEulerAngles().y, eng::vec::up));
        if (material) {
            newColor.a = 0.9f + (0.3f - 0.9f) * (distance / kProbeLength);
            material->color = newColor;
        }
    }
    if (eng::GameObject* slip = waterSlip.get()) {
        slip->transform().setPosition(pos);
        slip->transform().setRotation(car.rotation());
    }
    if (Config::Step == Config::stepFinFailed) {
        setSpray(false, false);
        setSpray(true, false);
        wetL_ = wetR_ = 0;
        if (audioWater) audioWater->Stop();
        return;
    }
    const float speed01 = car_ ? car_->Speed01 : 0.f;
    for (bool right : {false, true}) {
        if (!(right ? activeWaterSlipR : activeWaterSlipL)) continue;
        if (eng::ParticleSystem* p = (right ? waterSlipR : waterSlipL).get()) p->startSpeed = 6 * speed01;
        if (audioWater) audioWater->volume = 0.1f + 0.4f * speed01;
    }
}
