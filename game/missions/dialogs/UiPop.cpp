/*
 * Drives its object's scale from a clock that restarts on enabling: Update advances the clock, and
 * apply sets the scale that scaleAt computes for it.
 */
#include "game/missions/dialogs/UiPop.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kRiseShare = 0.6f;  // of the pop spent growing to the peak
float easeOut(float u) { return 1.f - (1.f - u) * (1.f - u); }
}  // namespace

void UiPop::OnEnable() {
    t_ = 0;
    apply();
}

void UiPop::Update() {
    t_ += eng::Time::deltaTime();
    apply();
}

void UiPop::HoldFirstFrame() {
    t_ = 0;
    apply();
}

float UiPop::scaleAt(float t) const {
    if (popSeconds > 0 && t < popSeconds) {
        const float u = t / popSeconds;
        if (u < kRiseShare) return fromScale + (peakScale - fromScale) * easeOut(u / kRiseShare);
        return peakScale + (1.f - peakScale) * easeOut((u - kRiseShare) / (1.f - kRiseShare));
    }
    if (breathePeriod <= 0) return 1.f;
    return 1.f + breathe * std::sin(kTwoPi * (t - popSeconds) / breathePeriod);
}

void UiPop::apply() {
    const float s = scaleAt(t_);
    transform().setLocalScale({s, s, 1.f});
}
