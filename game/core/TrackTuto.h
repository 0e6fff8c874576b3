#pragma once
// The city's hint overlay: shown on the first two city visits of a profile,
// invisible for 2 s, then fading in; gone after 8 s or when the player pauses
// or opens the rank panel.
#include "engine/scene/GameObject.h"

class TrackTuto : public eng::Behaviour {
public:
    float fade = -6.f;
    void Start() override;
    void Update() override;
};
