#pragma once
// Steps a picture through a list, back and forth (0, 1, 2, 1, 0, 1 …).
#include <memory>
#include <vector>

#include "engine/ui/retained/Image.h"

class SpriteAnimator : public eng::Behaviour {
public:
    std::vector<std::shared_ptr<eng::ui::Sprite>> allSprite;
    eng::Ref<eng::ui::Image> myImage;
    float TimeInterval = 0.1f;

    void OnEnable() override;
    void Update() override;
    int currentIndex() const { return index_; }

private:
    void show();
    int index_ = 0;
    int direction_ = 1;
    float elapsed_ = 0.f;
};
