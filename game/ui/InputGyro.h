#pragma once
// Tilt steering: the phone's roll (accelerometer x, in g) mapped to -1..1,
// full lock at 35° of tilt. Level around the long axis steers straight.
#include "engine/scene/Behaviour.h"

class InputGyro : public eng::Behaviour {
public:
    float pitch = 0;       // -1..1, the steering value
    float pitchReal = 0;   // degrees-like raw tilt: acceleration x × 90
    float maxPitch = 35;

    void UpdateMe();
    void getNormalizeGyroValue();
};
