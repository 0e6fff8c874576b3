#pragma once
// One coin of the win dialog's coin burst: thrown up from where it starts,
// falling back under a little gravity, turning (a flattening of its width)
// and fading out over `lifetime`. The burst's root removes the coins.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace eng::ui {
class CanvasGroup;
class RectTransform;
}  // namespace eng::ui

class FlyingCoin : public eng::Behaviour {
public:
    eng::Vec2 velocity{0, 220};  // canvas units per second
    float gravity = 260;
    float lifetime = 0.9f;
    float turnsPerSecond = 2.5f;

    void Awake() override;
    void Update() override;

private:
    eng::ui::RectTransform* rect_ = nullptr;
    eng::ui::CanvasGroup* group_ = nullptr;
    float t_ = 0;
};
