/*
 * Repeats a wave of growing scale and falling opacity, both derived from one clock that restarts
 * on enabling.
 */
#include "game/missions/dialogs/UiRipple.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"

void UiRipple::Awake() {
    group_ = GetComponent<eng::ui::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<eng::ui::CanvasGroup>();
    // The glow must not take clicks meant for what lies under it.
    group_->blocksRaycasts = false;
}

void UiRipple::OnEnable() {
    t_ = 0;
    apply();
}

void UiRipple::Update() {
    t_ += eng::Time::deltaTime();
    apply();
}

void UiRipple::apply() {
    // With the defaults, 1.5 s is 0.25 into the second wave: scale 0.875, opacity 0.5625.
    const float u = period > 0 ? std::fmod(t_, period) / period : 0.f;
    const float s = fromScale + (toScale - fromScale) * u;
    transform().setLocalScale({s, s, 1.f});
    if (group_) group_->alpha = (1.f - u) * (1.f - u);
}
