#include "game/ui/CarSmoothFollow.h"

#include "engine/core/Time.h"
#include "game/ui/SmoothDamp.h"

void CarSmoothFollow::Start() {
    target = eng::GameObject::FindWithTag("Player");
    parentRigidbody = target ? target->GetComponent<eng::Rigidbody>() : nullptr;
    usedDistance_ = distance;
}

void CarSmoothFollow::LateUpdate() {
    if (!target) return;
    const float dt = eng::Time::deltaTime();
    const eng::Transform& car = target->transform();
    const eng::Vec3 carPos = car.position();
    if (!placed_) {
        // Start right behind the car instead of sweeping in from wherever the scene put the camera.
        transform().setEulerAngles({0, car.eulerAngles().y, 0});
        transform().setPosition(carPos + eng::Vec3(0, height, 0));
        placed_ = true;
    }
    const float yaw = SmoothDampAngle(transform().eulerAngles().y, car.eulerAngles().y, yVelocity_, rotationSnapTime,
                                      1e9f, dt);
    const float y = eng::lerp(transform().position().y, carPos.y + height, heightDamping * dt);
    const float speed = parentRigidbody ? glm::length(parentRigidbody->velocity()) : 0.f;
    usedDistance_ = SmoothDamp(usedDistance_, distance + speed * distanceMultiplier, zVelocity_, distanceSnapTime, 1e9f, dt);
    const eng::Vec3 offset = eng::eulerToQuat({0, yaw, 0}) * eng::Vec3(0, 0, -usedDistance_);
    transform().setPosition(eng::Vec3(carPos.x, y, carPos.z) + offset);
    transform().LookAt(carPos + eng::Vec3(0, lookAtHeight, 0));
}
