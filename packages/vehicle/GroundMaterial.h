#pragma once
// What a surface does to the tyres: grip, rolling drag and the skid effects.
// A car holds one table; index 0 is the default (roads and anything that is
// not a terrain layer).
#include <string>

#include "engine/core/Math.h"

namespace vehicle {

struct GroundMaterial {
    std::string name;
    float grip = 1;        // multiplies the tyres' friction stiffness
    float rollingDrag = 0; // m/s² of deceleration with all wheels on it
    bool skidSmoke = true; // smoke (or dust) while a tyre slides on it
    bool skidSound = true;
    eng::Color smokeColor{1, 1, 1, 1};
};

}  // namespace vehicle
