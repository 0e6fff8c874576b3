#pragma once
// The rate button: it can be pressed only until the player has rated the game.
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Button.h"

class BuyMenu : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Button> RatePanel;
    void OnEnable() override;
};
