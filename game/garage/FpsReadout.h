#pragma once
// The garage's frame-rate readout for developers (shown only with Config::DEBUG).
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Text.h"

class FpsReadout : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Text> label;
    void Update() override;

private:
    float elapsed_ = 0;
    int frames_ = 0;
};
