#pragma once
// The animator of a dialog element that pops: its scale runs from
// `fromScale` past `peakScale` back to 1 in `popSeconds`, then breathes by
// `breathe`. Enabling it plays from the start; disabled, HoldFirstFrame()
// shows the first frame and keeps it.
#include "engine/scene/Behaviour.h"

class UiPop : public eng::Behaviour {
public:
    float fromScale = 1.f;
    float peakScale = 1.2f;
    float popSeconds = 0.45f;
    float breathe = 0.03f;
    float breathePeriod = 1.6f;

    void OnEnable() override;
    void Update() override;
    void HoldFirstFrame();
    float scaleAt(float seconds) const;

private:
    void apply();
    float t_ = 0;
};
