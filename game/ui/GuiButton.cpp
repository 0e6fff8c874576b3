#include "game/ui/GuiButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/WidgetGeometry.h"

namespace {
std::string sizeText(eng::Vec2 s) { return "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")"; }
}  // namespace

void GuiButton::StartMe() {
    myGui = GetComponent<eng::ui::Image>();
    auto* rt = WidgetGeometry::StartRect(*this, "GuiButton");
    parent = rt ? rt->parentRect() : nullptr;
    if (!rt) return;
    rt->anchoredPosition.x -= kStartShiftLeft;
    rt->sizeDelta -= eng::Vec2(kStartShrink, kStartShrink);
    eng::logLine("sizeDelta --> " + sizeText(rt->sizeDelta));
    touchZone = WidgetGeometry::AnchoredRect(*rt);
}

void GuiButton::UpdateMe(const eng::Touch& touch) {
    if (!isActive) return;
    const eng::Vec2 p = WidgetGeometry::ToParentLocal(parent.get(), touch.position);
    if (touch.phase == eng::TouchPhase::Began && touch.fingerId != lastFingerId && WidgetGeometry::Contains(touchZone, p)) {
        const float now = eng::Time::time();
        if (now - lastTime > kMinSecondsBetweenPresses) {
            lastTime = now;
            status = Config::touchDown;
            lastFingerId = touch.fingerId;
        }
        return;
    }
    if (touch.fingerId != lastFingerId) return;
    status = WidgetGeometry::IsHeld(touch.phase) ? Config::touchMove : Config::touchUp;
}

void GuiButton::setActive(bool b) {
    isActive = b;
    if (!b) ResetButton();
}

void GuiButton::ResetButton() {
    status = Config::touchNone;
    lastFingerId = -1;
}
