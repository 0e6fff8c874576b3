#include "game/garage/BuyMenu.h"

#include "game/core/ProfileKeys.h"

void BuyMenu::OnEnable() {
    if (eng::ui::Button* b = RatePanel.get()) b->interactable = profile::Get(profile::alreadyRate) == 0;
}
