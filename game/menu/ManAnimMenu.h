#pragma once
// Now and then (one menu in four) the figure of the menu takes a phone call
// a moment after the menu opens, and later stands waiting.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class PoseAnimation;

class ManAnimMenu : public eng::Behaviour {
public:
    eng::Ref<PoseAnimation> figure;  // the figure's animation; its own object's when not set

    static constexpr float kPhoneAfter = 2.f, kWaitingAfter = 27.f, kFade = 0.03f;

    ManAnimMenu();
    void Awake() override;
    void AnimPhone();
    void AnimWaiting();

private:
    PoseAnimation* animation();
};
