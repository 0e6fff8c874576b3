#pragma once
// The grass around a course: the player's car on a grass cell of the ground
// (the same surface table its tyres read) while driving loses the call.
#include "engine/scene/Behaviour.h"

class CheckMain;

class GrassTouched : public eng::Behaviour {
public:
    eng::Ref<CheckMain> myCheckmain;
    int grassLayer = 1;  // the ground's surface layer that counts as grass

    void Awake() override;
    void FixedUpdate() override;

    // The car's position is on grass.
    bool onGrass() const;
};
