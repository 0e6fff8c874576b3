// Lifecycle, the calls of the dispatcher and the arrest procedure, the
// traffic handlers and contacts. The motion of a physics step is in
// TSSimpleCarMotion.cpp.
#include "game/traffic/TSSimpleCar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Assets.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/CarDamageReceiver.h"
#include "game/traffic/TrafficCarAI.h"
#include "game/traffic/TrafficNavigation.h"

using Status = Config::ArrestStatusType;

void TSSimpleCar::Awake() {
    accXZ_imposter *= 50;
    turnSpeed_imposter *= 50;
    myTransform = &transform();
    body = GetComponent<eng::Rigidbody>();
    trafficAI = GetComponent<TrafficCarAI>();
    trafficNav = GetComponent<TrafficNavigation>();
    arrestAI = GetComponent<ArrestAiController>();
    audioSource = GetComponent<eng::AudioSource>();
    if (eng::GameObject* beacon = ArrestBeacon.get()) beacon->SetActive(false);
}

void TSSimpleCar::Start() {
    TrafficCarAI* ai = trafficAI.get();
    if (!ai) return;
    // Handlers hold a weak reference: the car may lose this behaviour before its AI.
    eng::Ref<TSSimpleCar> self(this);
    ai->onAIUpdate.push_back([self](float s, float b, float t, bool up) {
        if (TSSimpleCar* car = self.get()) car->OnAIUpdate(s, b, t, up);
    });
    ai->onSpeedQuery.push_back([self](float& speed) {
        if (TSSimpleCar* car = self.get()) car->UpdateCarSpeed(speed);
    });
    ai->onCloserRange = [self] {
        if (TSSimpleCar* car = self.get()) car->OnCloserRange();
    };
    ai->onFarRange = [self] {
        if (TSSimpleCar* car = self.get()) car->OnFarRange();
    };
}

void TSSimpleCar::OnEnable() {
    MakeItReal(false);
    SetArrestStatus(Status::None);
    if (eng::Rigidbody* rb = body.get())
        if (eng::GameObject* com = CoM.get())
            rb->setCenterOfMass(com->transform().localPosition() * myTransform->localScale());
    crashed = false;
    if (eng::ParticleSystem* smoke = crashedSmokes.get()) {
        smoke->Stop();
        smoke->gameObject()->SetActive(false);
    }
    UpdateMaxSpeed();
    vitesseXZ_imposter = currentMaxSpeed * 0.5f;
    const int id = trafficAI ? trafficAI->ID : 0;
    countRefreshTime = RefreshTime + RefreshTime * float(id) / 10.f;
    // A new life may start anywhere: the last life's ground says nothing here.
    hasGround_ = false;
    lastDamageStep_ = -1;
}

void TSSimpleCar::UpdateMaxSpeed() {
    const float navMax = trafficNav ? trafficNav->currentMaxSpeed() : 1000.f;
    currentMaxSpeed = navMax > 500.f ? MaxSpeed * 1.53f : MaxSpeed;
}

void TSSimpleCar::SetArrestStatus(ArrestStatusType s) {
    ArrestStatus = s;
    switch (s) {
        case Status::Run:
            if (TrafficCarAI* ai = trafficAI.get()) ai->setEnabled(false);
            if (TrafficNavigation* nav = trafficNav.get()) nav->setEnabled(false);
            if (ArrestAiController* driver = arrestAI.get()) {
                driver->InitCheckPoint();
                driver->setEnabled(true);
            }
            // A car already near the player is real: switching again would hand its
            // body the stale imposter velocity.
            if (superSimplePhysics) MakeItReal(true);
            // A fleeing car hits walls fast enough to sink into them between two steps.
            if (eng::Rigidbody* rb = body.get()) rb->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
            EngineTorque = 2300;
            break;
        case Status::None:
            if (TrafficCarAI* ai = trafficAI.get()) ai->setEnabled(true);
            if (TrafficNavigation* nav = trafficNav.get()) nav->setEnabled(true);
            if (ArrestAiController* driver = arrestAI.get()) driver->setEnabled(false);
            if (eng::Rigidbody* rb = body.get()) rb->setCollisionDetectionMode(eng::CollisionDetectionMode::Discrete);
            EngineTorque = 1500;
            // The procedure that set it is over (or about to be destroyed): contacts must not reach it.
            myArrestMission.reset();
            break;
        case Status::Wait:
            break;
    }
}

void TSSimpleCar::SetPause(bool yes, bool setSpeedInit) {
    isPause = yes;
    if (yes) return;
    if (setSpeedInit) {
        if (eng::Rigidbody* rb = body.get()) rb->setVelocity(myTransform->forward() * 10.f);
        vitesseXZ_imposter = 10;
    }
    if (ArrestAiController* driver = arrestAI.get()) driver->coefMaxSpeed = 1;
}

void TSSimpleCar::setWheels(float frontSteer, float frontBrake, float backMotor, float backBrake) {
    for (auto& w : FrontWheels)
        if (eng::WheelCollider* wc = w.get()) {
            wc->steerAngle = frontSteer;
            wc->brakeTorque = frontBrake;
        }
    for (auto& w : BackWheels)
        if (eng::WheelCollider* wc = w.get()) {
            wc->motorTorque = backMotor;
            wc->brakeTorque = backBrake;
        }
}

void TSSimpleCar::OnAIUpdate(float steer, float brake, float throttle, bool isUpSideDown) {
    if (!std::isfinite(steer) || !std::isfinite(brake) || !std::isfinite(throttle)) {
        eng::logLine("TSSimpleCar: non-finite traffic command on " + gameObject()->name + ", braking");
        steer = 0, throttle = 0, brake = 1;
    }
    steering = steer;
    upSideDown = isUpSideDown;
    UpdateMaxSpeed();
    const float s = std::clamp(steer, -1.f, 1.f);
    if (!superSimplePhysics) {
        const bool stopped = crashed || isPause;
        const float torque = EngineTorque * throttle;
        const float motor = (stopped || torque < 0) ? 0.f : torque;  // traffic never reverses
        const float brakeNow = stopped ? brakeTorque : brakeTorque * brake;
        // No active braking at the cap: the motor just stops pushing.
        setWheels(crashed ? 0.f : s * 45.f, brakeNow, mySpeed < currentMaxSpeed ? motor : 0.f, brakeNow);
    }
    isBreaking = brake > 0;
}

void TSSimpleCar::OnAIUpdateArrest(float steer, float brake, float throttle) {
    if (!std::isfinite(steer) || !std::isfinite(brake) || !std::isfinite(throttle)) {
        eng::logLine("TSSimpleCar: non-finite chase command on " + gameObject()->name + ", braking");
        steer = 0, throttle = 0, brake = 1;
    }
    const float s = std::clamp(steer, -1.f, 1.f);
    const float brakeNow = crashed ? brakeTorque * 150.f : brakeTorque * brake;
    const float lock = arrestSteerLock();
    setWheels(crashed ? 0.f : std::clamp(s * kArrestSteerLock, -lock, lock), brakeNow, crashed ? 0.f : EngineTorque * throttle * 1.3f * arrestGrip(), brakeNow);
    isBreaking = brake > 0;
}

float TSSimpleCar::arrestSteerLock() const {
    // Steering turns the wheels 30° at full lock, but at speed no further than
    // the tyres can hold sideways (tan(angle) = lateral grip x wheelbase / v²),
    // or the car slews round; small corrections keep their full angle.
    const float v2 = mySpeed * mySpeed;
    if (v2 < 1e-3f) return kArrestSteerLock;
    const float grip = std::atan(kArrestLateralGrip * wheelbase() / v2) * eng::kRad2Deg;
    return std::min(kArrestSteerLock, grip);
}

float TSSimpleCar::wheelbase() const {
    const eng::WheelCollider* front = FrontWheels.empty() ? nullptr : FrontWheels.front().get();
    const eng::WheelCollider* back = BackWheels.empty() ? nullptr : BackWheels.front().get();
    if (!front || !back) return 2.7f;
    const eng::Vec3 d = front->transform().position() - back->transform().position();
    return std::max(1.f, glm::length(d));
}

float TSSimpleCar::arrestGrip() {
    // The chase torque is about three times what a back tyre can put down, and
    // a tyre spun past its peak has little side grip left: the tail would step
    // out at every turn and the car slew round (or turn donuts at full lock).
    // Ease the motor while a back wheel spins, and give it back as it grips.
    // Rolling, a spin is a slip ratio past the tyre's peak; pulling away any
    // pull is a large ratio, so there it takes a surface 2 m/s faster than the road.
    bool spinning = false;
    for (auto& w : BackWheels)
        if (eng::WheelCollider* wc = w.get()) {
            eng::WheelHit hit;
            if (!wc->GetGroundHit(hit)) continue;
            const float ratio = std::abs(hit.forwardSlip);
            spinning = spinning || (mySpeed >= kArrestRolling ? ratio > wc->forwardFriction.extremumSlip
                                                              : ratio * std::max(mySpeed, 0.5f) > kArrestLaunchSpin);
        }
    const float dt = eng::Time::deltaTime();
    arrestGrip_ = spinning ? std::max(kArrestMinGrip, arrestGrip_ - 10.f * dt) : std::min(1.f, arrestGrip_ + 4.f * dt);
    return arrestGrip_;
}

void TSSimpleCar::OnCloserRange() {
    if (superSimplePhysics && ArrestStatus != Status::Run && !crashed) MakeItReal(true);
}

void TSSimpleCar::OnFarRange() {
    if (!superSimplePhysics && ArrestStatus != Status::Run && !crashed) MakeItReal(false);
}

void TSSimpleCar::MakeItReal(bool yes) {
    if (eng::GameObject* real = RealCar.get()) real->SetActive(yes);
    if (eng::GameObject* imposter = ImposterCar.get()) imposter->SetActive(!yes);
    if (eng::Rigidbody* rb = body.get()) {
        if (yes) {
            rb->setKinematic(false);
            const eng::Vec3& v = currentSpeed_imposter;
            rb->setVelocity(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : eng::vec::zero);
        } else {
            vitesseXZ_imposter = glm::length(rb->velocity());
            rb->setKinematic(true);
        }
    }
    superSimplePhysics = !yes;
}

void TSSimpleCar::GoingCrash() {
    if (crashed) return;
    if (eng::AudioSource* engine = audioSource.get()) engine->Stop();
    crashed = true;
    if (TrafficCarAI* ai = trafficAI.get()) ai->crashed = true;
    if (eng::ParticleSystem* smoke = crashedSmokes.get()) {
        smoke->gameObject()->SetActive(true);
        smoke->Play();
        if (auto* hiss = smoke->GetComponent<eng::AudioSource>()) hiss->Play();
    }
}

void TSSimpleCar::ForceFinnishCrashed(bool iswater) {
    if (iswater) {
        if (auto prefab = eng::Assets::LoadPrefab("WatterSplash")) {
            eng::Vec3 at = crashedSmokes ? crashedSmokes->transform().position() : myTransform->position();
            eng::Instantiate(*prefab, at, eng::quatIdentity());
        }
    }
    GoingCrash();
}

eng::GameObject* TSSimpleCar::bodyObject(const eng::Collision& collision) {
    // A car's colliders sit on child objects; its tag is on the body's object.
    if (collision.rigidbody) return collision.rigidbody->gameObject();
    return collision.gameObject;
}

void TSSimpleCar::OnCollisionEnter(const eng::Collision& collision) {
    eng::GameObject* other = bodyObject(collision);
    if (!other) return;
    if (other->CompareTag("Player") && carCanCrash && glm::length(collision.relativeVelocity) > minSpdForCrash &&
        ArrestStatus == Status::None) {
        GoingCrash();
        if (superSimplePhysics) MakeItReal(true);
    }
    // Any touch between two ordinary traffic cars crashes both, whatever the speed.
    if (other->CompareTag("TrafficCar") && ArrestStatus == Status::None) {
        GoingCrash();
        if (superSimplePhysics) MakeItReal(true);
    }
}

void TSSimpleCar::OnCollisionStay(const eng::Collision& collision) {
    if (ArrestStatus == Status::None || !myArrestMission) return;
    eng::GameObject* other = bodyObject(collision);
    if (!other || !other->CompareTag("Player")) return;
    // The police car touches with several colliders at once: damage once per step.
    if (lastDamageStep_ == fixedStep_) return;
    lastDamageStep_ = fixedStep_;
    myArrestMission->SetCarDamage();
}
