#include "packages/vehicle/Powertrain.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kRadPerSecToRpm = 60.f / 6.2831853f;
}

float torqueFraction(const EngineSettings& settings, float rpm) {
    const auto& c = settings.curve;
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
    if (gear_ < 0) return -settings_.reverseRatio * settings_.finalDrive;
    const auto& g = settings_.gearRatios;
    if (g.empty()) return settings_.finalDrive;
    int i = std::clamp(gear_, 1, int(g.size())) - 1;
    return g[std::size_t(i)] * settings_.finalDrive;
}

float Powertrain::update(float wheelOmega, float throttle, bool reverse, float dt) {
    if (!std::isfinite(wheelOmega)) wheelOmega = 0;
    throttle = std::isfinite(throttle) ? std::clamp(throttle, 0.f, 1.f) : 0.f;
    const int top = std::max(1, int(settings_.gearRatios.size()));

    if (reverse && gear_ > 0) {
        gear_ = -1;
        shiftLeft_ = settings_.shiftTime;
    } else if (!reverse && gear_ < 0) {
        gear_ = 1;
        shiftLeft_ = settings_.shiftTime;
    }

    // The wheels turn the engine through the gearbox; below idle the clutch slips.
    const float wheelRpm = std::abs(wheelOmega * ratio()) * kRadPerSecToRpm;
    const float idleRise = throttle * (settings_.shiftDownRpm - settings_.idleRpm) * 0.5f;  // a pulling engine slips the clutch higher
    rpm_ = std::clamp(std::max(wheelRpm, settings_.idleRpm + idleRise), settings_.idleRpm, settings_.redlineRpm);

    if (shiftLeft_ > 0) {
        shiftLeft_ -= dt;
        return 0;
    }
    if (gear_ > 0) {
        if (wheelRpm > settings_.shiftUpRpm && gear_ < top) {
            ++gear_;
            ++upShifts_;
            shiftLeft_ = settings_.shiftTime;
            return 0;
        }
        if (wheelRpm < settings_.shiftDownRpm && gear_ > 1) {
            // Drop only as far as keeps the engine below the up-shift point.
            float next = wheelRpm / std::abs(ratio()) * settings_.gearRatios[std::size_t(gear_ - 2)] * settings_.finalDrive;
            if (next < settings_.shiftUpRpm * 0.95f) {
                --gear_;
                shiftLeft_ = settings_.shiftTime * 0.5f;
                return 0;
            }
        }
    }
    // The limiter: no drive at the redline.
    float limiter = std::clamp((settings_.redlineRpm - wheelRpm) / 200.f, 0.f, 1.f);
    float engineTorque = settings_.maxTorque * torqueFraction(settings_, rpm_) * throttle * limiter;
    return engineTorque * ratio() * settings_.efficiency;
}

float Powertrain::rpm01() const {
    float span = settings_.redlineRpm - settings_.idleRpm;
    return span > 0 ? std::clamp((rpm_ - settings_.idleRpm) / span, 0.f, 1.f) : 0.f;
}

void Powertrain::reset() {
    gear_ = 1;
    rpm_ = settings_.idleRpm;
    shiftLeft_ = 0;
}

}  // namespace vehicle
