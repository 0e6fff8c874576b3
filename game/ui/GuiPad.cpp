#include "game/ui/GuiPad.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/WidgetGeometry.h"

void GuiPad::StartMe() {
    isActive = true;
    ResetPad();
    myGui = GetComponent<eng::ui::Image>();
    auto* rt = WidgetGeometry::StartRect(*this, "GuiPad");
    parent = rt ? rt->parentRect() : nullptr;
    if (!rt) return;
    // The pad's pivot is its centre.
    touchZone = {rt->anchoredPosition.x - rt->sizeDelta.x * 0.5f, rt->anchoredPosition.y - rt->sizeDelta.y * 0.5f,
                 rt->sizeDelta.x, rt->sizeDelta.y};
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    guiCenter = touchZone.center();
}

void GuiPad::UpdateMe(const eng::Touch& touch) {
    if (!isActive) return;
    const eng::Vec2 p = WidgetGeometry::ToParentLocal(parent.get(), touch.position);
    if (!WidgetGeometry::TrackFinger(touch, WidgetGeometry::Contains(touchZone, p), status, lastFingerId)) return;
    if (Normalize && touchZoneWDiv2 > 0.f && touchZoneHDiv2 > 0.f) {
        position.x = std::clamp((p.x - guiCenter.x) / touchZoneWDiv2, -1.f, 1.f);
        position.y = std::clamp((p.y - guiCenter.y) / touchZoneHDiv2, -1.f, 1.f);
    } else {
        position = p;
    }
}

void GuiPad::setActive(bool b) {
    isActive = b;
    if (!b) ResetPad();
}

void GuiPad::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    position = {0, 0};
}
