#include "game/traffic/DriverRecovery.h"

#include <cmath>

#include "game/core/Config.h"
#include "game/vehicle/MyPlayerManager.h"

namespace driver {

eng::GameObject* PlayerCar(eng::Ref<eng::GameObject>& cache) {
    if (!cache) {
        if (MyPlayerManager* p = Config::MyPlayer.get())
            cache = p->gameObject();
        else
            cache = eng::GameObject::Find("Player");
    }
    return cache.get();
}

void PutBack(eng::Transform& car, eng::Rigidbody* body, const eng::Vec3& at, const eng::Vec3& towards) {
    eng::Vec3 look = towards - at;
    look.y = 0;
    const float yaw = glm::length(look) > 0.1f ? std::atan2(look.x, look.z) * eng::kRad2Deg : car.eulerAngles().y;
    car.setPosition(at + eng::vec::up * 0.6f);
    car.setEulerAngles({0, yaw, 0});
    if (body) {
        body->setVelocity(eng::vec::zero);
        body->setAngularVelocity(eng::vec::zero);
    }
}

}  // namespace driver
