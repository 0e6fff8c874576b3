#include "game/garage/BuyWarning.h"

#include <cmath>

#include "engine/core/Time.h"

void BuyWarning::Start() {
    restScale_ = transform().localScale();
    InvokeRepeating("PlayAnim", 3, Hz);
}

void BuyWarning::PlayAnim() {
    animSpeed = 1.5f;
    t_ = 0;
    playing_ = true;
}

void BuyWarning::Update() {
    if (!playing_) return;
    t_ += eng::Time::deltaTime() * animSpeed;
    const float phase = t_ / kPulseSeconds;
    if (phase >= 1) {
        playing_ = false;
        transform().setLocalScale(restScale_);
        return;
    }
    transform().setLocalScale(restScale_ * (1 + kPulseGrowth * std::sin(phase * 3.14159265f)));
}

void BuyWarning::OnDisable() {
    // A pulse cut short by hiding the button must not leave it swollen.
    if (playing_) transform().setLocalScale(restScale_);
    playing_ = false;
}
