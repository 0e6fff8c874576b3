#pragma once
// An effect that rides 1 m ahead of the player's car: its particles emit and
// its sound plays while it is enabled. It moves in LateUpdate, with the car
// as drawn (interpolated), so it does not shake against the body.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class FollowPlayer : public eng::Behaviour {
public:
    static constexpr float kAhead = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    eng::Ref<eng::GameObject> player_;
};
