/*
 * Looks up the paint menu once on waking; a tap then passes it this entry's ID.
 */
#include "game/garage/OneDecal.h"

#include "game/core/Partner.h"
#include "game/garage/PaintMenu.h"

void OneDecal::Awake() {
    menu_ = partner::Find<PaintMenu>("PAINT", "OneDecal");
    if (!imgDecal) imgDecal = GetComponent<eng::ui::Image>();
}

void OneDecal::OnClickDecal() {
    if (PaintMenu* m = menu_.get()) m->SetCurrentDecal(ID);
}
