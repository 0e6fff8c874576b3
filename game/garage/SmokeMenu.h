#pragma once
// The smoke-colour panel of the garage's smoke view: the same design as the
// tyre panel, for the colour of the tyre smoke.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Text.h"

class CamGarage;

class SmokeColorOne : public eng::Behaviour {
public:
    int ID = 0;
    int CoinNeeded = 0;
    eng::Color SmokeColor = eng::Color::white();
    eng::Ref<eng::GameObject> goPrice;
    eng::Ref<eng::ui::Text> txtPrice;
    eng::Ref<eng::GameObject> goSelected;  // frame shown on the colour in use

    bool isAvailable() const;
    void RefreshUI();
};

class SmokeMenu : public eng::Behaviour {
public:
    eng::Ref<CamGarage> myGarage;
    std::vector<eng::Ref<SmokeColorOne>> allColors;
    eng::Ref<eng::GameObject> UnlockBT;
    int SelectedColor = 0;

    void OnEnable() override { RefreshUI(); }
    void RefreshUI();
    void SaveColor();
    void OnClickColor(int i);
    void OnClickUnlockBT();

private:
    SmokeColorOne* entry(int i) const;
};
