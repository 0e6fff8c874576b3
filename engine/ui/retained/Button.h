#pragma once
// A clickable control: onClick runs when a press that began on the button
// is released on it, while the button is interactable.
#include "engine/ui/retained/Selectable.h"
#include "engine/ui/retained/UiEvent.h"

namespace eng::ui {

class Button final : public Selectable {
public:
    UiEvent<> onClick;

    void pointerClick(const PointerData&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace eng::ui
