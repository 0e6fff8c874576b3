#pragma once
// Engine torque curve and automatic gearbox with an open differential: pure
// arithmetic, so the shift logic and the torque at the wheels can be tested
// without a physics world.
#include <array>
#include <vector>

namespace vehicle {

struct TorquePoint {
    float rpm;
    float fraction;  // of maxTorque
};

struct EngineSettings {
    float maxTorque = 420;  // N·m at the crank
    float idleRpm = 900;
    float redlineRpm = 6800;
    // Rises to its peak mid-range and falls off towards the redline.
    std::vector<TorquePoint> curve{{0, 0.55f}, {1000, 0.6f}, {2500, 0.85f}, {4200, 1.f}, {6000, 0.9f}, {7000, 0.65f}};
    std::vector<float> gearRatios{3.2f, 2.15f, 1.55f, 1.2f, 0.97f, 0.8f};
    float reverseRatio = 3.0f;
    float finalDrive = 3.7f;
    float efficiency = 0.85f;
    float shiftUpRpm = 6200;
    float shiftDownRpm = 2800;
    float shiftTime = 0.15f;  // torque is cut while the clutch is open
};

// Torque curve: linear between points, flat beyond the ends.
float torqueFraction(const EngineSettings& settings, float rpm);

class Powertrain {
public:
    explicit Powertrain(EngineSettings settings = {}) : settings_(std::move(settings)) {}

    const EngineSettings& settings() const { return settings_; }
    // 1..n forward, -1 reverse. Starts in first.
    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    bool shifting() const { return shiftLeft_ > 0; }
    // Counts up-shifts, so effects can react to each one.
    int upShifts() const { return upShifts_; }

    // wheelOmega: mean spin of the driven wheels (rad/s, signed); throttle
    // 0..1 (how hard the engine pulls); reverse selects the reverse gear.
    // Returns the total drive torque at the driven wheels (N·m, signed).
    float update(float wheelOmega, float throttle, bool reverse, float dt);
    // Engine speed 0..1 between idle and redline, for the engine sound.
    float rpm01() const;
    void reset();

private:
    float ratio() const;
    EngineSettings settings_;
    int gear_ = 1;
    float rpm_ = 900;
    float shiftLeft_ = 0;
    int upShifts_ = 0;
};

}  // namespace vehicle
