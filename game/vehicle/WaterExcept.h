#pragma once
// A dry pocket inside a water volume (an underwater tunnel, a bridge deck):
// while any of the car's colliders is inside, the water ignores the car.
#include "engine/scene/Behaviour.h"

class WaterExcept : public eng::Behaviour {
public:
    bool exceptWater = false;
    int nbCol = 0;  // the car's layer-8 colliders inside

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
