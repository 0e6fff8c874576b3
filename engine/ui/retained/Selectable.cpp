#include "engine/ui/retained/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"

namespace eng::ui {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable) return false;
    return true;
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::applyTint() {
    Graphic* g = target();
    if (!g) return;
    if (!IsInteractable()) g->setTint(colors.disabledColor);
    else if (pressed_) g->setTint(colors.pressedColor);
    else if (hovered_) g->setTint(colors.highlightedColor);
    else g->setTint(colors.normalColor);
}

void Selectable::pointerDown(const PointerData&) { pressed_ = IsInteractable(); }
void Selectable::pointerUp(const PointerData&) { pressed_ = false; }

}  // namespace eng::ui
