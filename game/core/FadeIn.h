#pragma once
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/retained/Image.h"

// Fades a picture in to black over 0.625 s.
class FadeIn : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Image> img;
    float count = 0.f;

    void Update() override {
        if (count >= 1.f) return;
        count = std::min(1.f, count + eng::Time::deltaTime() * 1.6f);
        if (auto* i = img.get()) i->color = eng::Color(0, 0, 0, count);
    }
};
