#pragma once
// Critically damped smoothing toward a moving target, with a speed limit:
// the motion eases in and out without overshooting, and `velocity` carries
// the state from one call to the next.
#include "engine/core/Math.h"

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
eng::Vec3 SmoothDamp(const eng::Vec3& current, const eng::Vec3& target, eng::Vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
// Angles in degrees, taking the short way around.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
