#pragma once
// One wheel of a car as the controller drives it: the physics wheel, the
// model that follows its pose, and the tyre smoke it throws.
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace vehicle {

struct CarWheel {
    eng::Ref<eng::WheelCollider> collider;
    eng::Ref<eng::GameObject> model;      // optional; placed at the wheel's pose each frame
    eng::Ref<eng::ParticleSystem> smoke;  // optional
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
    bool left = false;
    // Refreshed every physics step.
    int groundIndex = 0;
    float skid = 0;  // 0..1
};

}  // namespace vehicle
