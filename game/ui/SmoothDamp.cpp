#include "game/ui/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace {
// Exponential decay of a critically damped spring, by a cubic that is
// accurate to well under 1 % for the step sizes a frame loop uses.
float decay(float omega, float dt) {
    const float x = omega * dt;
    return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    if (dt <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float e = decay(omega, dt);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never pass the target.
    if ((originalTarget - current > 0.f) == (out > originalTarget)) {
        out = originalTarget;
        velocity = 0.f;
    }
    return out;
}

eng::Vec3 SmoothDamp(const eng::Vec3& current, const eng::Vec3& targetIn, eng::Vec3& velocity, float smoothTime,
                     float maxSpeed, float dt) {
    if (dt <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float e = decay(omega, dt);
    const float maxChange = maxSpeed * smoothTime;
    eng::Vec3 change = current - targetIn;
    const float len = glm::length(change);
    if (len > maxChange && len > 0.f) change *= maxChange / len;
    const eng::Vec3 target = current - change;
    const eng::Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    eng::Vec3 out = target + (change + temp) * e;
    if (glm::dot(targetIn - current, out - targetIn) > 0.f) {
        out = targetIn;
        velocity = eng::Vec3(0.f);
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    target = current + eng::deltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}
