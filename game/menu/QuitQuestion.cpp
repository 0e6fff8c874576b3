/*
 * Each frame matches the panel to the menu's "Quit" screen, switching it only on a change.
 */
#include "game/menu/QuitQuestion.h"

#include "game/menu/Menu46.h"

void QuitQuestion::Update() {
    const Menu46* m = menu.get();
    eng::GameObject* p = panel.get();
    if (!m || !p) return;
    const bool asked = m->StepDraw == "Quit";
    if (p->activeSelf() != asked) p->SetActive(asked);
}
