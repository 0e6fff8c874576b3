#pragma once
// One light bar: pulses up to six flares while enabled, red against blue
// with white peaking between them.
#include "engine/render/LensFlare.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class Gyrophare : public eng::Behaviour {
public:
    eng::Ref<eng::LensFlare> blue, red, white, blue2, red2, white2;
    float MaxBright = 6;
    bool isActive = false;
    float time = 0;  // phase, radians; kept while off so the pulse resumes

    void SetActive(bool yes);
    // Brightness of each colour at the current phase.
    void ApplyBrightness();

    void Awake() override;
    void Update() override;
};
