#pragma once
// Base of the controls: interactable flag, colour tint of a target graphic
// by state (normal, highlighted under the mouse, pressed, disabled). A
// control is interactable only while it, its object and every canvas group
// above it allow it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/retained/Graphic.h"
#include "engine/ui/retained/PointerHandler.h"

namespace eng::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
    ColorBlock colors;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }
    // Pushes the state colour to the target graphic; the canvas calls it before drawing.
    void applyTint();

    void pointerDown(const PointerData&) override;
    void pointerUp(const PointerData&) override;
    void hoverChanged(bool inside) override { hovered_ = inside; }

protected:
    Graphic* target() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace eng::ui
