#pragma once
#include "engine/scene/Behaviour.h"

// Puts an upside-down object back on its wheels after a while of driving.
class FlipHelper : public eng::Behaviour {
public:
    float MaxFlippedTime = 1.5f;
    void Update() override;

private:
    float lastUprightTime_ = 0.f;
};
