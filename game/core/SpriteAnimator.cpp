#include "game/core/SpriteAnimator.h"

#include "engine/core/Time.h"

void SpriteAnimator::OnEnable() {
    index_ = 0;
    direction_ = 1;
    elapsed_ = 0.f;
    show();
}

void SpriteAnimator::show() {
    auto* img = myImage.get();
    if (img && !allSprite.empty()) img->sprite = allSprite[std::size_t(index_)];
}

void SpriteAnimator::Update() {
    // One picture or none: nothing to step through.
    if (allSprite.size() < 2 || TimeInterval <= 0.f) return;
    elapsed_ += eng::Time::deltaTime();
    const int last = int(allSprite.size()) - 1;
    while (elapsed_ >= TimeInterval) {
        elapsed_ -= TimeInterval;
        if (index_ + direction_ < 0 || index_ + direction_ > last) direction_ = -direction_;
        index_ += direction_;
    }
    show();
}
