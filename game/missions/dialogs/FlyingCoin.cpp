/*
 * Moves, narrows and fades one coin each frame from its own elapsed time.
 */
#include "game/missions/dialogs/FlyingCoin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/RectTransform.h"

void FlyingCoin::Awake() {
    rect_ = GetComponent<eng::ui::RectTransform>();
    group_ = GetComponent<eng::ui::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<eng::ui::CanvasGroup>();
    group_->blocksRaycasts = false;
}

void FlyingCoin::Update() {
    const float dt = eng::Time::deltaTime();
    t_ += dt;
    if (rect_) rect_->anchoredPosition += velocity * dt;
    velocity.y -= gravity * dt;
    // At 2.5 turns per second the cosine reaches zero after 0.1 s; the 0.15 floor below keeps the
    // coin from vanishing edge-on.
    const float turn = std::fabs(std::cos(6.2831853f * turnsPerSecond * t_));
    transform().setLocalScale({std::max(0.15f, turn), 1.f, 1.f});
    // Halfway through its lifetime the alpha is 0.75; a lifetime of zero makes the coin
    // transparent at once.
    const float u = lifetime > 0 ? std::min(1.f, t_ / lifetime) : 1.f;
    group_->alpha = 1.f - u * u;
}
