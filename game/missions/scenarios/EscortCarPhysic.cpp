/*
 * Relays the driver's inputs to the vehicle controller on each physics step and derives engine
 * sound and brake lights on each frame. FixedUpdate sends the stored inputs through OnAIUpdate,
 * which also sets isBreaking and its time stamp. Update reads those for the lights and turns speed
 * into a gear and a pitch; that gear is not sent to the controller.
 */
#include "game/missions/scenarios/EscortCarPhysic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void SimpleCarPhysic::Awake() {
    body = GetComponent<eng::Rigidbody>();
    audioSource = GetComponent<eng::AudioSource>();
    vehicleController = GetComponent<vehicle::CarController>();
    if (!vehicleController) eng::logLine("SimpleCarPhysic: " + gameObject()->name + " has no vehicle to drive");
    if (eng::AudioSource* engine = audioSource.get()) {
        engine->setEnabled(true);
        engine->Play();
    }
}

void SimpleCarPhysic::OnEnable() {
    setBrakeLights(false);
    if (eng::Rigidbody* rb = body.get())
        if (eng::GameObject* com = CoM.get()) rb->setCenterOfMass(com->transform().localPosition() * transform().localScale());
    CurrentGear = 0;
}

void SimpleCarPhysic::setBrakeLights(bool on) {
    for (auto& light : brakeLigths)
        if (eng::GameObject* l = light.get()) l->SetActive(on);
    isBrakingLight = on;
}

// Shifts only when engine rpm leaves the range between MinEngineRPM and MaxEngineRPM. With the
// default ratios, a wheel rpm of 1000 in gear 0 gives 3500, so the upward scan picks gear 1 at
// 2500. At 4000 even the last gear gives 4000, and the gear is kept.
int SimpleCarPhysic::ShiftGear(int gear, float rpm) const {
    const int n = int(GearRatio.size());
    if (n == 0) return gear;
    gear = std::clamp(gear, 0, n - 1);
    const float engine = rpm * GearRatio[std::size_t(gear)];
    if (engine >= MaxEngineRPM) {
        for (int g = 0; g < n; ++g)
            if (rpm * GearRatio[std::size_t(g)] < MaxEngineRPM) return g;
    } else if (engine <= MinEngineRPM) {
        for (int g = n - 1; g >= 0; --g)
            if (rpm * GearRatio[std::size_t(g)] > MinEngineRPM) return g;
    }
    return gear;
}

void SimpleCarPhysic::Update() {
    RPM = speed * 100;
    const std::size_t g = GearRatio.empty() ? 0 : std::size_t(std::clamp(CurrentGear, 0, int(GearRatio.size()) - 1));
    EngineRPM = GearRatio.empty() ? RPM : RPM * GearRatio[g];
    CurrentGear = ShiftGear(CurrentGear, RPM);
    if (eng::AudioSource* engine = audioSource.get(); engine && MaxEngineRPM > 0) {
        const float pitch = std::abs(EngineRPM / MaxEngineRPM) + 0.75f;
        engine->pitch = std::isfinite(pitch) ? std::min(pitch, 2.f) : 0.75f;
    }
    // The lights go on at once but off only when more than 2 seconds have passed since the last
    // braking step, so short releases do not make them flicker.
    if (isBreaking && !isBrakingLight)
        setBrakeLights(true);
    else if (!isBreaking && isBrakingLight && eng::Time::time() - timeBrakingLight > 2.f)
        setBrakeLights(false);
}

void SimpleCarPhysic::FixedUpdate() { OnAIUpdate(steerInput, brakeInput, gasInput, eng::Time::deltaTime()); }

void SimpleCarPhysic::OnAIUpdate(float steering, float brake, float throttle, float deltaTime) {
    // std::clamp lets NaN through, so a non-finite input becomes full brake before it can reach
    // the car.
    if (!std::isfinite(steering) || !std::isfinite(brake) || !std::isfinite(throttle)) steering = 0, throttle = 0, brake = 1;
    if (vehicle::CarController* car = vehicleController.get()) {
        car->steerInput = std::clamp(steering, -1.f, 1.f);
        car->throttleInput = std::clamp(throttle, -1.f, 1.f);
        car->brakeInput = std::clamp(brake, 0.f, 1.f);
    }
    isBreaking = brake > 0.1f;
    if (isBreaking) timeBrakingLight = eng::Time::time();
}
