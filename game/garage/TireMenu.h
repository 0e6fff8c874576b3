#pragma once
// The tyre panel of the garage's tyre view. A free or bought tyre is fitted
// and saved at once; a tyre with a price is fitted as a preview with an unlock
// button beside it that buys it with coins.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Text.h"

class CamGarage;

// One tyre entry, on its button.
class TireOne : public eng::Behaviour {
public:
    int ID = 0;  // fits the named asset "tire/Tire<ID>"
    int CoinNeeded = 0;
    eng::Ref<eng::GameObject> goPrice;
    eng::Ref<eng::ui::Text> txtPrice;
    eng::Ref<eng::GameObject> goSelected;  // frame shown on the fitted tyre

    bool isAvailable() const;
    void RefreshUI();
};

class TireMenu : public eng::Behaviour {
public:
    eng::Ref<CamGarage> myGarage;
    std::vector<eng::Ref<TireOne>> allTires;
    eng::Ref<eng::GameObject> UnlockBT;
    int SelectedTire = 0;

    void OnEnable() override { RefreshUI(); }
    void RefreshUI();
    void SaveTire();
    void OnClickTire(int i);
    void OnClickUnlockBT();

private:
    TireOne* entry(int i) const;
};
