#include "game/ui/GuiPad.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/WidgetGeometry.h"

void GuiPad::StartMe() {
    isActive = true;
    ResetPad();
    myGui = GetComponent<eng::ui::Image>();
    auto* rt = GetComponent<eng::ui::RectTransform>();
    parent = rt ? rt->parentRect() : nullptr;
    if (!rt) {
        eng::logLine("GuiPad on " + gameObject()->name + " has no rect transform");
        return;
    }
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
    if (touch.phase == eng::TouchPhase::Began && WidgetGeometry::Contains(touchZone, p)) {
        status = Config::touchDown;
        lastFingerId = touch.fingerId;
    } else if (touch.fingerId != lastFingerId) {
        return;
    } else {
        status = WidgetGeometry::IsHeld(touch.phase) ? Config::touchMove : Config::touchUp;
    }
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
