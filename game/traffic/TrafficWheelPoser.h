#pragma once
// Puts each wheel model where its physics wheel is (suspension travel, steer
// and spin). It sits on the detailed model, so it only runs for real cars.
#include <vector>

#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"

class TrafficWheelPoser : public eng::Behaviour {
public:
    struct Pair {
        eng::Ref<eng::WheelCollider> wheel;
        eng::Ref<eng::GameObject> model;
    };
    std::vector<Pair> wheels;

    void LateUpdate() override;
};
