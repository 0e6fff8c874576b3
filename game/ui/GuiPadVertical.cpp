#include "game/ui/GuiPadVertical.h"

#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/WidgetGeometry.h"

void GuiPadVertical::StartMe() {
    isActive = true;
    ResetPad();
    myGui = GetComponent<eng::ui::Image>();
    auto* rt = WidgetGeometry::StartRect(*this, "GuiPadVertical");
    parent = rt ? rt->parentRect() : nullptr;
    if (!rt) return;
    touchZone = WidgetGeometry::AnchoredRect(*rt);
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    PositionY0 = touchZone.y + 0.35f * touchZone.height;
}

void GuiPadVertical::UpdateMe(const eng::Touch& touch) {
    if (!isActive) return;
    const eng::Vec2 p = WidgetGeometry::ToParentLocal(parent.get(), touch.position);
    if (!WidgetGeometry::TrackFinger(touch, WidgetGeometry::Contains(touchZone, p), status, lastFingerId)) return;
    position.y = targetPosition.y = p.y >= PositionY0 ? 1.f : -1.f;
}

void GuiPadVertical::setActive(bool b) {
    isActive = b;
    if (!b) ResetPad();
}

void GuiPadVertical::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    position = targetPosition = {0, 0};
}
