#pragma once
// Stands in for the mission flow on the proving ground: once the car is
// placed it is made ready to drive, and the once-a-second culling tick runs
// when no quality manager raises it.
#include "engine/scene/Behaviour.h"


class ProvingGroundDirector : public eng::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    bool ownsTick_ = true;
    float sinceTick_ = 0;
};

