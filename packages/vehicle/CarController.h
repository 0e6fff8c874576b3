#pragma once
// The car simulation on a Rigidbody with WheelColliders: engine and automatic
// gearbox driving the driven wheels through an open differential, brakes,
// handbrake on the rear wheels, speed-dependent steering with an optional
// counter-steering assist, anti-roll bars, a per-surface ground table, the
// speed cap, and the crash event. Sounds and smoke live in CarEffects.
//
// Inputs are written by the game every frame; the controller reads them in
// FixedUpdate. Throttle -1 brakes while the car rolls forward and reverses
// once it has (nearly) stopped.
#include <functional>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Behaviour.h"
#include "packages/vehicle/CarEffects.h"
#include "packages/vehicle/CarWheel.h"
#include "packages/vehicle/GroundMaterial.h"
#include "packages/vehicle/HandlingPreset.h"
#include "packages/vehicle/Powertrain.h"

namespace vehicle {

class CarController : public eng::Behaviour {
public:
    CarController();

    // --- driver inputs ------------------------------------------------------
    float throttleInput = 0;   // -1..1
    float brakeInput = 0;      // 0..1
    float steerInput = 0;      // -1..1, negative left
    float handbrakeInput = 0;  // 0..1

    // --- speed limits (km/h) --------------------------------------------------
    // The cap: above it the velocity is scaled down to exactly cap / 3.6.
    float maxspeed = 200;
    // What the engine can reach; it stops pulling there.
    float realMaxspeed = 200;
    float reverseMaxspeed = 30;

    // --- handling -------------------------------------------------------------
    float maxSteerAngle = 34;        // degrees, at rest
    float highSpeedSteerAngle = 7;   // degrees, at steerFadeSpeed and above
    float steerFadeSpeed = 42;       // m/s
    float steerRate = 160;           // degrees per second the wheels can turn
    float brakeTorque = 2400;        // N·m per wheel at full brake
    float frontBrakeShare = 0.6f;
    float handbrakeTorque = 4000;    // N·m per rear wheel
    float handbrakeRearGrip = 0.45f; // rear sideways grip at full handbrake
    float engineBrakeTorque = 80;    // N·m per driven wheel with the throttle released
    float antiRollFront = 9000;      // N per unit of compression difference
    float antiRollRear = 6000;
    bool counterSteering = false;
    bool tractionControl = true;     // eases the drive off while a driven tyre spins
    float tractionSlip = 0.6f;       // forward slip ratio it allows at launch
    float tractionSlipRolling = 0.3f;  // and above 5 m/s
    float counterSteerGain = 0.8f;   // degrees of steer per degree of slide
    // Stability assist (normal preset only, not while reversing or with the
    // handbrake pulled): in a turn the drive is held to what the driven tyres
    // can put down beside their cornering; while the rear tyres slide past
    // their grip, or the car turns faster than its steering asks, it eases the
    // drive and steers into the slide. A floored throttle in a full-lock turn
    // gives a little drift instead of a spin; running straight it does nothing.
    // A driver's aid: off for cars that computer drivers steer, whose own
    // steering it would fight.
    bool stabilityAssist = false;
    float stabilityRearSlip = 1.3f;   // rear side slip, in multiples of the tyre's peak slip, it lets go unchecked
    float stabilityYawMargin = 0.25f; // rad/s of yaw rate above the steering's before it acts
    bool exhaustFlame = true;
    float minCollisionForce = 4;     // m/s of impact speed that counts as a crash

    Powertrain powertrain;
    std::vector<CarWheel> wheels;
    std::vector<GroundMaterial> groundMaterials;
    CarEffects effects;

    // Terrain layer under a wheel touching a vehicle::Terrain; absent: layer 0.
    std::function<int(const eng::Vec3&)> terrainLayerAt;
    // Raised once per crash (an impact at minCollisionForce or more with
    // something outside this car).
    std::function<void()> onDamage;

    // --- operations -------------------------------------------------------------
    void ApplyPreset(HandlingPreset preset);
    HandlingPreset preset() const { return preset_; }
    // Tyre-smoke colour of one ground material; a bad index is logged.
    void SetSmokeColor(int groundIndex, const eng::Color& color);
    // Replaces every wheel's model by an instance of the prefab (mirrored on the left).
    void ChangeWheelModel(const eng::Prefab& tyre);

    // --- state ------------------------------------------------------------------
    eng::Rigidbody* body() const { return body_.get(); }
    float speedKmh() const;         // velocity magnitude x 3.6
    float forwardSpeed() const;     // m/s along the car's forward, signed
    bool reversing() const { return reversing_; }
    int groundedWheels() const;
    float steerAngle() const { return steerAngle_; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    void applyInputs(float dt);
    void applyAntiRoll();
    void applyGround();
    void applySpeedCap();
    float targetSteer(float speed, const eng::Vec3& localVelocity) const;
    // The torque the driven tyres can put down now, each at its load, less
    // what their sideways work takes (N·m at one wheel); <0 when none of
    // them touches the ground working sideways (running straight: no limit).
    float tractionTorqueLimit() const;
    // How much the car oversteers: 0 within the assist's leave, 1 and more well
    // past it. askedSteer: the wheel angle the driver's input asks for (degrees).
    float oversteer(const eng::Vec3& localVelocity, float askedSteer) const;
    float wheelbase() const;
    const GroundMaterial& ground(int index) const;

    eng::Ref<eng::Rigidbody> body_;
    HandlingPreset preset_ = HandlingPreset::Normal;
    TyreSetup tyres_;
    float steerAngle_ = 0;
    bool reversing_ = false;
    float driveTorque_ = 0;
    float tractionCut_ = 0;
    float stabilityCut_ = 0;
    float stabilitySteer_ = 0;  // degrees of counter-steer the assist adds
    long step_ = 0;
    long lastCrashStep_ = -1;
    const eng::GameObject* lastCrashWith_ = nullptr;
};

}  // namespace vehicle
