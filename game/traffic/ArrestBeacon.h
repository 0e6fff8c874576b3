#pragma once
// The on-screen pointer to the suspect: follows the target's projection on
// screen and points towards it from the edge when it is off screen.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ArrestBeacon : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> target;

    void InitSetTarget(eng::GameObject* t);
    void Show(bool yes);
};
