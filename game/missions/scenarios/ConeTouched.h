#pragma once
// A cone of a course: the player's car touching it while driving loses the call.
#include "engine/scene/Behaviour.h"

class CheckMain;

class ConeTouched : public eng::Behaviour {
public:
    eng::Ref<CheckMain> myCheckmain;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
