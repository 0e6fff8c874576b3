#pragma once
// The arrival volume of a go-to call and the finish of a cone course: when
// the player's car drives in while the destination is armed (its blinking
// marker blinks, or it has none), the call's script wins WaitTime later.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class Clignote;
class ManageMission;

class EndMission : public eng::Behaviour {
public:
    bool isFin = false;
    eng::Ref<ManageMission> manageMission;
    eng::Ref<Clignote> myWarn;
    float WaitTime = 0.8f;

    EndMission() { registerInvocable("FIN", &EndMission::FIN); }
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void FIN();

    // How long a win that met a paused or waiting game waits before it looks again.
    static constexpr float kRetryDelay = 0.25f;
};
