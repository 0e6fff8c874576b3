#pragma once
// A plain chase camera for scenes that want one without the city camera's
// drag and obstruction handling: lags behind the "Player"-tagged car in yaw,
// height and distance, and backs off further as the car goes faster. It
// works in LateUpdate, on the car's pose as drawn (interpolated when the
// body is), so it moves evenly every frame.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class CarSmoothFollow : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> target;
    float distance = 20;
    float height = 5;
    float heightDamping = 2;
    float lookAtHeight = 1;
    eng::Ref<eng::Rigidbody> parentRigidbody;
    float rotationSnapTime = 0.3f;
    float distanceSnapTime = 0.5f;
    float distanceMultiplier = 0.1f;

    void Start() override;
    void LateUpdate() override;

private:
    float yVelocity_ = 0;
    float zVelocity_ = 0;
    float usedDistance_ = 0;
    bool placed_ = false;
};
