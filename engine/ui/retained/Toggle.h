#pragma once
// An on/off control; a click flips it. The check graphic is shown while on.
#include "engine/ui/retained/Selectable.h"
#include "engine/ui/retained/UiEvent.h"

namespace eng::ui {

class Toggle final : public Selectable {
public:
    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override { showGraphic(); }
    void pointerClick(const PointerData&) override {
        if (IsInteractable()) setIsOn(!isOn_);
    }

private:
    void showGraphic();
    bool isOn_ = true;
};

}  // namespace eng::ui
