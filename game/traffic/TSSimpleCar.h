#pragma once
// The behaviour of every computer-driven car. The traffic package steers it;
// it turns the commands into motion in one of two modes: real (a dynamic body
// on four physics wheels, near the player) or imposter (a kinematic body it
// moves itself with a table sine and a periodic ground probe, far away). On
// top it adds crashes, the traffic pause of a mission and the arrest status
// through which the dispatcher turns it into a suspect.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"

class ArrestAiController;
class CarDamageReceiver;
class TrafficCarAI;
class TrafficNavigation;

class TSSimpleCar : public eng::Behaviour {
public:
    using ArrestStatusType = Config::ArrestStatusType;

    bool CanBeArrested = true;
    ArrestStatusType ArrestStatus = ArrestStatusType::None;
    eng::Ref<eng::GameObject> ArrestBeacon;
    eng::Ref<eng::MeshRenderer> ArrestBeaconRenderer;
    eng::Ref<CarDamageReceiver> myArrestMission;
    bool superSimplePhysics = false;
    eng::Ref<eng::GameObject> RealCar, ImposterCar;
    std::vector<eng::Ref<eng::WheelCollider>> FrontWheels, BackWheels;
    float MaxSpeed = 13;
    float currentMaxSpeed = 13;
    float mySpeed = 0;
    bool upSideDown = false;
    bool carCanCrash = true;
    bool isBreaking = false;
    float EngineTorque = 600;
    float maxAcceleration = 5;
    float brakeTorque = 400;
    float vitesseXZ_imposter = 0;
    float goalVitesseXZ_imposter = 0;
    float accXZ_imposter = 0.1f;
    float turnSpeed_imposter = 3;
    bool crashed = false;
    eng::Ref<eng::ParticleSystem> crashedSmokes;  // its object carries the smoke's sound source
    float minSpdForCrash = 10;
    eng::Ref<eng::GameObject> CoM;
    eng::Ref<eng::Rigidbody> body;
    float steering = 0;
    eng::Transform* myTransform = nullptr;  // the own object's, lives as long as this behaviour
    eng::Ref<TrafficCarAI> trafficAI;
    eng::Ref<TrafficNavigation> trafficNav;
    eng::Ref<ArrestAiController> arrestAI;
    float lastSpeed = 0, myAccel = 0;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Vec3 currentSpeed_imposter{0};
    int layerMask = 0xE200;  // layers 9, 13, 14, 15: the ground of imposter cars
    eng::RaycastHit groundHit;
    float groundDistance = 0;
    float RefreshTime = 0.15f;
    float countRefreshTime = 0;
    bool isPause = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionStay(const eng::Collision& collision) override;

    // Called by the dispatcher and the arrest procedure.
    void SetArrestStatus(ArrestStatusType s);
    ArrestStatusType GetArrestStatus() const { return ArrestStatus; }
    void SetPause(bool yes, bool setSpeedInit);
    void OnAIUpdateArrest(float steer, float brake, float throttle);
    void ForceFinnishCrashed(bool iswater);
    void MakeItReal(bool yes);
    void GoingCrash();
    void UpdateMaxSpeed();

    // Handlers the traffic package calls.
    void OnAIUpdate(float steer, float brake, float throttle, bool isUpSideDown);
    void UpdateCarSpeed(float& carSpeed) const { carSpeed = mySpeed / 1.5f; }
    void OnCloserRange();
    void OnFarRange();

    // The ground level the imposter will not sink below; false before the first probe hit.
    bool hasMeasuredGround() const { return hasGround_; }
    float measuredGroundLevel() const { return groundLevel_; }

private:
    void trafficStep(float dt);
    void realStep(float dt);
    void imposterStep(float dt);
    void probeGround(float dt);
    void tiltToGround(float dt);
    void updateEnginePitch();
    void setWheels(float frontSteer, float frontBrake, float backMotor, float backBrake);
    static eng::GameObject* bodyObject(const eng::Collision& collision);
    // The share of the chase torque the back wheels take now without spinning.
    float arrestGrip();
    // The most wheel angle (degrees) a fleeing car's tyres hold at its speed.
    float arrestSteerLock() const;
    float wheelbase() const;
    static constexpr float kArrestSteerLock = 30.f;
    static constexpr float kArrestLateralGrip = 8.f;     // m/s²
    static constexpr float kArrestRolling = 4.f;      // m/s
    static constexpr float kArrestLaunchSpin = 2.f;   // m/s of tyre surface over the road
    static constexpr float kArrestMinGrip = 0.1f;
    float arrestGrip_ = 1;

    bool hasGround_ = false;
    float groundLevel_ = 0;
    long fixedStep_ = 0;           // counts physics steps, so contact damage goes once per step
    long lastDamageStep_ = -1;
};
