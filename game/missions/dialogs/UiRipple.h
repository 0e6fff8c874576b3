#pragma once
// A glow that keeps spreading from its element's centre and fading out, one
// wave every `period` seconds (the burst behind a new rank badge).
#include "engine/scene/Behaviour.h"

namespace eng::ui {
class CanvasGroup;
}

class UiRipple : public eng::Behaviour {
public:
    float period = 1.2f;
    float fromScale = 0.6f;
    float toScale = 1.7f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void apply();
    eng::ui::CanvasGroup* group_ = nullptr;  // on the same object
    float t_ = 0;
};
