#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "packages/vehicle/Terrain.h"

namespace vehicle {

namespace {
constexpr float kPullFadeBand = 0.15f;  // m/s below the top speed over which the engine lets go
constexpr float kReverseEngage = 1.0f;  // m/s: below it a backward request reverses instead of braking
bool finite(float v) { return std::isfinite(v); }
float clampInput(float v, float lo, float hi) { return finite(v) ? std::clamp(v, lo, hi) : 0.f; }
}  // namespace

CarController::CarController() {
    groundMaterials = {{"Road", 1.f, 0.f, true, true, {1, 1, 1, 1}}};
    tyres_ = tyreSetupFor(preset_);
}

void CarController::Awake() {
    body_ = GetComponent<eng::Rigidbody>();
    maxspeed = realMaxspeed;  // no cap below what the engine can do until someone sets one
    if (!body_) eng::logLine("CarController: '" + gameObject()->name + "' has no Rigidbody; it will not drive");
}

void CarController::ApplyPreset(HandlingPreset preset) {
    preset_ = preset;
    tyres_ = tyreSetupFor(preset);
    tractionControl = preset == HandlingPreset::Normal;  // drifting needs wheelspin
}

void CarController::SetSmokeColor(int groundIndex, const eng::Color& color) {
    if (groundIndex < 0 || groundIndex >= int(groundMaterials.size())) {
        eng::logLine("CarController: no ground material " + std::to_string(groundIndex) + " for a smoke colour");
        return;
    }
    groundMaterials[std::size_t(groundIndex)].smokeColor = color;
}

void CarController::ChangeWheelModel(const eng::Prefab& tyre) {
    for (CarWheel& w : wheels) {
        eng::GameObject* holder = w.model.get();
        if (!holder) continue;
        for (eng::Transform* child : std::vector<eng::Transform*>(holder->transform().children()))
            eng::Destroy(child->gameObject());
        eng::GameObject* fitted = eng::Instantiate(tyre);
        if (!fitted) continue;
        fitted->layer = holder->layer;
        fitted->transform().SetParent(&holder->transform(), false);
        fitted->transform().setLocalPosition(eng::vec::zero);
        // Tyre models face +x (the right side); the left ones are turned round.
        fitted->transform().setLocalRotation(w.left ? eng::angleAxis(180, eng::vec::up) : eng::quatIdentity());
    }
}

float CarController::speedKmh() const { return body_ ? glm::length(body_->velocity()) * 3.6f : 0.f; }

float CarController::forwardSpeed() const {
    return body_ ? glm::dot(body_->velocity(), transform().forward()) : 0.f;
}

int CarController::groundedWheels() const {
    int n = 0;
    for (const CarWheel& w : wheels)
        if (w.collider && w.collider->isGrounded()) ++n;
    return n;
}

const GroundMaterial& CarController::ground(int index) const {
    static const GroundMaterial fallback{};
    if (groundMaterials.empty()) return fallback;
    return groundMaterials[std::size_t(std::clamp(index, 0, int(groundMaterials.size()) - 1))];
}

float CarController::targetSteer(float speed, const eng::Vec3& localVelocity) const {
    const float fade = std::clamp(speed / std::max(steerFadeSpeed, 0.1f), 0.f, 1.f);
    const float limit = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * fade;
    float angle = clampInput(steerInput, -1, 1) * limit;
    if (counterSteering && localVelocity.z > 3.f) {
        // Steer into the slide: towards where the car is actually going.
        const float slide = std::atan2(localVelocity.x, localVelocity.z) * eng::kRad2Deg;
        angle += slide * counterSteerGain;
    }
    return std::clamp(angle, -maxSteerAngle, maxSteerAngle);
}

float CarController::wheelbase() const {
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (const CarWheel& w : wheels) {
        if (!w.collider) continue;
        const float z = transform().InverseTransformPoint(w.collider->transform().position()).z;
        (w.steer ? front : rear) += z;
        ++(w.steer ? nf : nr);
    }
    return nf && nr ? std::max(0.5f, front / float(nf) - rear / float(nr)) : 2.7f;
}

float CarController::tractionTorqueLimit() const {
    constexpr float kLeastShare = 0.3f;  // the drive a sliding tyre keeps, so the car still pulls out of a drift
    constexpr float kStraight = 0.3f;    // sideways use of the tyre below which it counts as running straight
    float limit = -1;
    for (const CarWheel& w : wheels) {
        if (!w.drive || !w.collider) continue;
        eng::WheelHit hit;
        if (!w.collider->GetGroundHit(hit)) continue;
        const eng::WheelFrictionCurve& along = w.collider->forwardFriction;
        const eng::WheelFrictionCurve& side = w.collider->sidewaysFriction;
        const float sideUse = std::min(1.f, std::abs(hit.sidewaysSlip) / std::max(side.extremumSlip, 1e-3f));
        // Running straight, the slip control below is enough and costs the launch nothing.
        if (sideUse < kStraight) continue;
        const float share = std::max(kLeastShare, std::sqrt(std::max(0.f, 1.f - sideUse * sideUse)));
        const float wheel = along.peak() * hit.force * w.collider->radius * share;
        limit = limit < 0 ? wheel : std::min(limit, wheel);
    }
    return limit;
}

float CarController::oversteer(const eng::Vec3& localVelocity, float askedSteer) const {
    const float vF = localVelocity.z;
    if (vF < 2.f) return 0;
    // The rear tyres' slide beyond the leave, in multiples of their peak slip.
    float rearSlip = 0;
    for (const CarWheel& w : wheels) {
        if (w.steer || !w.collider) continue;
        eng::WheelHit hit;
        if (!w.collider->GetGroundHit(hit)) continue;
        rearSlip = std::max(rearSlip, std::abs(hit.sidewaysSlip) / std::max(w.collider->sidewaysFriction.extremumSlip, 1e-3f));
    }
    const float bySlide = (rearSlip - stabilityRearSlip) / std::max(stabilityRearSlip, 0.1f);
    // Yaw beyond what the wheels' angle asks for, or the tyres could give.
    const float yaw = std::abs(body_->angularVelocity().y);
    constexpr float kGrip = 1.1f * 9.81f;
    const float asked = std::min(std::abs(vF * std::tan(askedSteer * eng::kDeg2Rad)) / wheelbase(), kGrip / vF);
    const float byYaw = (yaw - asked - stabilityYawMargin) / 0.5f;
    return std::max({0.f, bySlide, byYaw});
}

void CarController::FixedUpdate() {
    ++step_;
    if (!body_ || body_->isKinematic()) return;
    const float dt = eng::Time::deltaTime();
    if (!(dt > 0)) return;
    applyGround();
    applyInputs(dt);
    applyAntiRoll();
    applySpeedCap();
}

void CarController::applyGround() {
    int onGround = 0;
    float drag = 0;
    for (CarWheel& w : wheels) {
        eng::WheelCollider* c = w.collider.get();
        if (!c) continue;
        eng::WheelHit hit;
        w.groundIndex = 0;
        w.skid = 0;
        if (!c->GetGroundHit(hit)) continue;
        if (hit.collider && terrainLayerAt && hit.collider->gameObject()->GetComponentInParent<Terrain>())
            w.groundIndex = std::max(0, terrainLayerAt(hit.point));
        const GroundMaterial& g = ground(w.groundIndex);
        ++onGround;
        drag += g.rollingDrag;
        const float side = std::abs(hit.sidewaysSlip), along = std::abs(hit.forwardSlip);
        const float slideSpeed = glm::length(body_->GetPointVelocity(hit.point));
        float skid = std::max(std::clamp((side - 0.2f) / 0.3f, 0.f, 1.f), std::clamp((along - 0.3f) / 0.5f, 0.f, 1.f));
        if (slideSpeed < 1.5f && std::abs(c->angularVelocity() * c->radius) < 3.f) skid = 0;
        w.skid = skid;
    }
    if (onGround > 0 && drag > 0) {
        // Soft ground holds the car back in proportion to the wheels on it,
        // never so hard that it would push the car backwards.
        const eng::Vec3 v = body_->velocity();
        const float s = glm::length(v);
        const float dt = eng::Time::deltaTime();
        const float decel = std::min(drag / float(wheels.size()), s / dt);
        if (s > 0.1f) body_->AddForce(-v / s * decel, eng::ForceMode::Acceleration);
    }
}

void CarController::applyInputs(float dt) {
    const eng::Vec3 localV = transform().InverseTransformDirection(body_->velocity());
    const float vF = localV.z;
    const float speed = glm::length(localV);
    float throttle = clampInput(throttleInput, -1, 1);
    float brake = clampInput(brakeInput, 0, 1);
    const float handbrake = clampInput(handbrakeInput, 0, 1);

    // Backward request: brake while rolling forward, reverse once stopped.
    if (throttle < 0) {
        if (!reversing_ && vF <= kReverseEngage) reversing_ = true;
    } else if (throttle > 0 || vF > kReverseEngage) {
        reversing_ = false;
    }
    float pull = 0;  // how hard the engine pulls, 0..1
    if (reversing_) {
        pull = -throttle;
        brake = 0;
    } else if (throttle > 0) {
        if (vF < -kReverseEngage) brake = std::max(brake, throttle);
        else pull = throttle;
    } else if (throttle < 0) {
        brake = std::max(brake, -throttle);
    }
    // The engine stops pulling at its top speed, and at the cap. The fade is
    // narrow so the car settles at the cap, not a percent below it.
    const float top = (reversing_ ? reverseMaxspeed : std::min(realMaxspeed, maxspeed)) / 3.6f;
    pull *= std::clamp((top - std::abs(vF)) / kPullFadeBand, 0.f, 1.f);
    if (handbrake > 0.5f) pull = 0;  // clutch in while the handbrake is pulled

    // The gearbox follows the road speed, not the driven wheels, so a spinning
    // tyre does not make it hunt between gears.
    float radius = 0, worstSlip = 0;
    int driven = 0;
    for (const CarWheel& w : wheels)
        if (w.drive && w.collider) {
            radius += w.collider->radius;
            ++driven;
            eng::WheelHit hit;
            if (w.collider->GetGroundHit(hit)) worstSlip = std::max(worstSlip, std::abs(hit.forwardSlip));
        }
    const float roadOmega = driven ? vF / (radius / float(driven)) : 0.f;
    driveTorque_ = powertrain.update(roadOmega, pull, reversing_, dt);
    const bool assisted = stabilityAssist && preset_ == HandlingPreset::Normal && !reversing_ && handbrake < 0.1f;
    if (assisted && driven > 0) {
        // Never more drive than the tyres can put down beside their cornering:
        // the torque that would only spin them is held back before it does.
        const float limit = tractionTorqueLimit();
        const float perWheel = std::abs(driveTorque_) / float(driven);
        if (limit >= 0 && perWheel > limit) driveTorque_ *= limit / perWheel;
    }
    if (tractionControl) {
        // A launch may spin the tyres a little; once rolling they should grip.
        const float allowedSlip = std::abs(vF) < 5.f ? tractionSlip : tractionSlipRolling;
        if (worstSlip > allowedSlip) tractionCut_ = std::min(0.5f, tractionCut_ + dt * 3.f);
        else tractionCut_ = std::max(0.f, tractionCut_ - dt * 4.f);
        driveTorque_ *= 1.f - tractionCut_;
    } else {
        tractionCut_ = 0;
    }
    // The driver's own steering; the assist's counter-steer comes on top.
    const float askedSteer = targetSteer(speed, localV);
    // (A pulled handbrake asks for the slide, so the assist stands aside.)
    if (assisted) {
        // Past the leave the drive goes quickly and comes back gently, and the
        // wheels steer into the slide by how far past it the car is.
        const float over = oversteer(localV, askedSteer);
        const float target = std::clamp(over, 0.f, 0.85f);
        stabilityCut_ = target > stabilityCut_ ? std::min(target, stabilityCut_ + dt * 8.f) : std::max(target, stabilityCut_ - dt * 2.f);
        const float slide = vF > 3.f ? std::atan2(localV.x, localV.z) * eng::kRad2Deg : 0.f;
        const float wanted = slide * counterSteerGain * std::clamp(over, 0.f, 1.f);
        stabilitySteer_ = eng::moveTowards(stabilitySteer_, wanted, steerRate * dt);
    } else {
        stabilityCut_ = 0;
        stabilitySteer_ = 0;
    }
    driveTorque_ *= 1.f - stabilityCut_;

    const float target = std::clamp(askedSteer + stabilitySteer_, -maxSteerAngle, maxSteerAngle);
    steerAngle_ = eng::moveTowards(steerAngle_, target, steerRate * dt);

    const float idle = std::abs(throttle) < 0.01f;
    for (CarWheel& w : wheels) {
        eng::WheelCollider* c = w.collider.get();
        if (!c) continue;
        c->steerAngle = w.steer ? steerAngle_ : 0.f;
        c->motorTorque = (w.drive && driven) ? driveTorque_ / float(driven) : 0.f;
        float b = brake * brakeTorque * 2.f * (w.steer ? frontBrakeShare : 1.f - frontBrakeShare);
        if (w.drive && idle) b += engineBrakeTorque;
        if (w.handbrake) b += handbrake * handbrakeTorque;
        c->brakeTorque = b;

        const GroundMaterial& g = ground(w.groundIndex);
        c->forwardFriction = tyres_.forward;
        c->forwardFriction.stiffness *= g.grip;
        c->sidewaysFriction = w.steer ? tyres_.frontSideways : tyres_.rearSideways;
        c->sidewaysFriction.stiffness *= g.grip;
        if (w.handbrake) c->sidewaysFriction.stiffness *= 1.f + (handbrakeRearGrip - 1.f) * handbrake;
    }
}

void CarController::applyAntiRoll() {
    // Pairs: the first two steering wheels, the first two others.
    auto bar = [&](bool front, float stiffness) {
        eng::WheelCollider* l = nullptr;
        eng::WheelCollider* r = nullptr;
        for (const CarWheel& w : wheels) {
            if (w.steer != front || !w.collider) continue;
            (w.left ? l : r) = w.collider.get();
        }
        if (!l || !r || !(stiffness > 0)) return;
        const float diff = l->suspensionCompression() - r->suspensionCompression();
        const float force = diff * stiffness;
        if (l->isGrounded())
            body_->AddForceAtPosition(l->transform().up() * force, l->transform().TransformPoint(l->center));
        if (r->isGrounded())
            body_->AddForceAtPosition(r->transform().up() * -force, r->transform().TransformPoint(r->center));
    };
    bar(true, antiRollFront);
    bar(false, antiRollRear);
}

void CarController::applySpeedCap() {
    if (!(maxspeed >= 0)) return;
    const eng::Vec3 v = body_->velocity();
    const float kmh = glm::length(v) * 3.6f;
    if (kmh > maxspeed && kmh > 0) body_->setVelocity(v * (maxspeed / kmh));
}

void CarController::LateUpdate() {
    for (CarWheel& w : wheels) {
        if (!w.collider || !w.model) continue;
        eng::Vec3 p;
        eng::Quat q;
        w.collider->GetWorldPose(p, q);
        w.model->transform().setPosition(p);
        w.model->transform().setRotation(q);
    }
    effects.update(wheels, groundMaterials, powertrain.rpm01(), reversing_ ? -throttleInput : throttleInput,
                   exhaustFlame, powertrain.upShifts());
}

void CarController::OnCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
    if (!other || other == gameObject() || other->transform().IsChildOf(&transform())) return;
    const float impact = glm::length(collision.relativeVelocity);
    if (!(impact >= minCollisionForce)) return;
    // Several of this car's colliders can touch the same thing in one step: one crash.
    if (lastCrashStep_ == step_ && lastCrashWith_ == other) return;
    lastCrashStep_ = step_;
    lastCrashWith_ = other;
    effects.crash(impact);
    if (onDamage) onDamage();
}

}  // namespace vehicle
