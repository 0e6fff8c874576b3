#include "packages/vehicle/Powertrain.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kRadPerSecToRpm = 60.f / 6.2831853f;
}

float torqueFraction(const EngineSpec& spec, float rpm) {
    const auto& c = spec.curve;
    if (c.empty()) return 1.f;
    if (!(rpm > c.front().rpm)) return c.front().fraction;
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (rpm <= c[i].rpm) {
            float span = c[i].rpm - c[i - 1].rpm;
            float t = span > 0 ? (rpm - c[i - 1].rpm) / span : 1.f;
            return c[i - 1].fraction + (c[i].fraction - c[i - 1].fraction) * t;
        }
    }
    return c.back().fraction;
}

float Powertrain::ratio() const {
    if (gear_ < 0) return -spec_.reverseRatio * spec_.finalDrive;
    const auto& g = spec_.gearRatios;
    if (g.empty()) return spec_.finalDrive;
    int i = std::clamp(gear_, 1, int(g.size())) - 1;
    return g[std::size_t(i)] * spec_.finalDrive;
}

float Powertrain::update(float wheelOmega, float throttle, bool reverse, float dt) {
    if (!std::isfinite(wheelOmega)) wheelOmega = 0;
    throttle = std::isfinite(throttle) ? std::clamp(throttle, 0.f, 1.f) : 0.f;
    const int top = std::max(1, int(spec_.gearRatios.size()));

    if (reverse && gear_ > 0) {
        gear_ = -1;
        shiftLeft_ = spec_.shiftTime;
    } else if (!reverse && gear_ < 0) {
        gear_ = 1;
        shiftLeft_ = spec_.shiftTime;
    }

    // The wheels turn the engine through the gearbox; below idle the clutch slips.
    const float wheelRpm = std::abs(wheelOmega * ratio()) * kRadPerSecToRpm;
    const float idleRise = throttle * (spec_.shiftDownRpm - spec_.idleRpm) * 0.5f;  // a pulling engine slips the clutch higher
    rpm_ = std::clamp(std::max(wheelRpm, spec_.idleRpm + idleRise), spec_.idleRpm, spec_.redlineRpm);

    if (shiftLeft_ > 0) {
        shiftLeft_ -= dt;
        return 0;
    }
    if (gear_ > 0) {
        if (wheelRpm > spec_.shiftUpRpm && gear_ < top) {
            ++gear_;
            ++upShifts_;
            shiftLeft_ = spec_.shiftTime;
            return 0;
        }
        if (wheelRpm < spec_.shiftDownRpm && gear_ > 1) {
            // Drop only as far as keeps the engine below the up-shift point.
            float next = wheelRpm / std::abs(ratio()) * spec_.gearRatios[std::size_t(gear_ - 2)] * spec_.finalDrive;
            if (next < spec_.shiftUpRpm * 0.95f) {
                --gear_;
                shiftLeft_ = spec_.shiftTime * 0.5f;
                return 0;
            }
        }
    }
    // The limiter: no drive at the redline.
    float limiter = std::clamp((spec_.redlineRpm - wheelRpm) / 200.f, 0.f, 1.f);
    float engineTorque = spec_.maxTorque * torqueFraction(spec_, rpm_) * throttle * limiter;
    return engineTorque * ratio() * spec_.efficiency;
}

float Powertrain::rpm01() const {
    float span = spec_.redlineRpm - spec_.idleRpm;
    return span > 0 ? std::clamp((rpm_ - spec_.idleRpm) / span, 0.f, 1.f) : 0.f;
}

void Powertrain::reset() {
    gear_ = 1;
    rpm_ = spec_.idleRpm;
    shiftLeft_ = 0;
}

}  // namespace vehicle
