#pragma once
// Shows the boundary object only while the car is outside the playable square.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class ManageLimit : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::GameObject> thisGameobject;
    bool isActive = true;

    static constexpr float kLimit = 1250;  // metres from the centre on x or z

    void Start() override;
    void Update() override;
};
