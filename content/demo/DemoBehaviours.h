#pragma once
// The few moving parts of the demo scene.
#include "engine/scene/Behaviour.h"

namespace eng::demo {

// Breathes the flare on the same object: brightness swings between min and max.
class FlarePulse final : public Behaviour {
public:
    float minBrightness = 0.55f, maxBrightness = 1.2f, periodSeconds = 1.6f;
    void Update() override;
};

// Turns the object about its up axis.
class Spinner final : public Behaviour {
public:
    float degreesPerSecond = 40.f;
    void Update() override;
};

}  // namespace eng::demo
