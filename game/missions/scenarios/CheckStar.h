#pragma once
// A star along a course: the player's car takes it (it hides) and the
// course chimes, in any state of the call.
#include "engine/scene/Behaviour.h"

class CheckMain;

class CheckStar : public eng::Behaviour {
public:
    eng::Ref<CheckMain> myMission;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
