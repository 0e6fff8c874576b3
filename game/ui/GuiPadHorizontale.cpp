#include "game/ui/GuiPadHorizontale.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/WidgetGeometry.h"

namespace {
float signOf(float v) { return v >= 0.f ? 1.f : -1.f; }
}  // namespace

void GuiPadHorizontale::StartMe() {
    isActive = true;
    ResetPad();
    position = {0, 0};
    myGui = GetComponent<eng::ui::Image>();
    auto* rt = WidgetGeometry::StartRect(*this, "GuiPadHorizontale");
    parent = rt ? rt->parentRect() : nullptr;
    if (!rt) return;
    touchZone = WidgetGeometry::AnchoredRect(*rt);
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    guiCenter = touchZone.center();
}

void GuiPadHorizontale::UpdateMe(const eng::Touch& touch) {
    if (!isActive) return;
    const eng::Vec2 p = WidgetGeometry::ToParentLocal(parent.get(), touch.position);
    if (!WidgetGeometry::TrackFinger(touch, WidgetGeometry::Contains(touchZone, p), status, lastFingerId)) return;
    targetPosition.x = signOf(p.x - guiCenter.x);
    // Switching sides starts the ramp from the centre, not from the old lock.
    if (signOf(targetPosition.x) != signOf(position.x)) position.x = 0.f;
    position.x = eng::moveTowards(position.x, targetPosition.x, kRampPerSecond * eng::Time::deltaTime());
}

void GuiPadHorizontale::setActive(bool b) {
    isActive = b;
    if (!b) ResetPad();
}

void GuiPadHorizontale::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    targetPosition = {0, 0};
}

void GuiPadHorizontale::Update() {
    if (status != Config::touchNone || std::abs(position.x) < 1e-6f) return;
    const float step = kReleasePerSecond * eng::Time::deltaTime();
    position.x = step > std::abs(position.x) ? 0.f : position.x - signOf(position.x) * step;
}
