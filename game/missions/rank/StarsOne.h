#pragma once
// One bonus star with a trigger volume; collected by the player's car (layer 8).
#include "engine/scene/Behaviour.h"

class StarsMain;

class StarsOne : public eng::Behaviour {
public:
    int ID = 0;
    bool Available = true;
    eng::Ref<StarsMain> myStars;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
