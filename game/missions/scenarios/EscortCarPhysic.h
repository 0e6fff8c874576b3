#pragma once
// SimpleCarPhysic: the escorted car's vehicle. It hands the driver's throttle,
// steering and brake to the vehicle package's car (engine, gears, tyres) every
// physics step, and adds the car's own engine note over a five-gear box and
// its brake lights.
//
//   throttle -1..1 (negative reverses once the car has stopped), steering -1..1
//   (positive right), brake 0..1 (anything above is full brake).
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "packages/vehicle/CarController.h"

class SimpleCarPhysic : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::WheelCollider>> FrontWheels, BackWheels;
    float speed = 0;  // km/h, the driver's measured speed, copied every frame
    bool isBreaking = false;
    std::vector<float> GearRatio{3.5f, 2.5f, 2.0f, 1.5f, 1.0f};
    int CurrentGear = 0;
    float MaxEngineRPM = 3000, MinEngineRPM = 1000;
    float EngineRPM = 0, RPM = 0;
    std::vector<eng::Ref<eng::GameObject>> brakeLigths;
    eng::Ref<eng::GameObject> CoM;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::AudioSource> audioSource;
    float direction = 1;  // 1 forward, -1 reverse
    float gasInput = 0, steerInput = 0, brakeInput = 0;
    bool isBrakingLight = false;
    float timeBrakingLight = 0;
    eng::Ref<vehicle::CarController> vehicleController;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    void OnAIUpdate(float steering, float brake, float throttle, float deltaTime);
    // The gear for this wheel rpm, starting from `gear` (kept when no gear fits).
    int ShiftGear(int gear, float rpm) const;

private:
    void setBrakeLights(bool on);
};
