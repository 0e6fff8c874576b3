#pragma once
// An attention pulse on a button: every `Hz` seconds (first after 3 s) it
// swells and settles once, played at 1.5 times its normal speed.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class BuyWarning : public eng::Behaviour {
public:
    static constexpr float kPulseSeconds = 0.6f;  // at speed 1
    static constexpr float kPulseGrowth = 0.18f;

    float Hz = 3;
    float animSpeed = 1;  // speed of the "BuyWarning" pulse

    BuyWarning() { registerInvocable("PlayAnim", &BuyWarning::PlayAnim); }
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void PlayAnim();
    bool playing() const { return playing_; }

private:
    eng::Vec3 restScale_{1};
    float t_ = 0;
    bool playing_ = false;
};
