#pragma once
// What the computer drivers (the fleeing suspect, the escorted car) share
// besides their obstacle rays: finding the police car, and the last-resort
// put-back of a car wedged where backing up cannot free it.
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace driver {

// The police car's object, looked up once and kept in `cache`.
eng::GameObject* PlayerCar(eng::Ref<eng::GameObject>& cache);

// Puts the car at `at`, a little above it, facing `towards` (its own heading
// when that is too close), standing still.
void PutBack(eng::Transform& car, eng::Rigidbody* body, const eng::Vec3& at, const eng::Vec3& towards);

}  // namespace driver
