#pragma once
// Moves a panel's unlock button to the height of the entry it buys, keeping
// its own horizontal place (the tyre and smoke panels share this).
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"

namespace garage {

inline void moveToEntryHeight(eng::GameObject* button, const eng::GameObject* entry) {
    if (!button || !entry) return;
    auto* b = button->GetComponent<eng::ui::RectTransform>();
    const auto* e = entry->GetComponent<eng::ui::RectTransform>();
    if (!b || !e) return;
    // Compared in the root canvas's units, so the two may sit under different parents.
    const float dy = e->canvasRect().center().y - b->canvasRect().center().y;
    const eng::ui::RectTransform* parent = b->parentRect();
    const float parentScale = parent ? parent->placement().scale.y : 1.f;
    b->anchoredPosition.y += parentScale != 0 ? dy / parentScale : dy;
}

}  // namespace garage
