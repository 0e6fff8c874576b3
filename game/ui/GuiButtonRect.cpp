#include "game/ui/GuiButtonRect.h"

#include "game/core/Config.h"
#include "game/ui/WidgetGeometry.h"

void GuiButtonRect::StartMe() { touchZone = myRect; }

void GuiButtonRect::UpdateMe(const eng::Touch& touch) {
    if (!isActive) return;
    if (touch.phase == eng::TouchPhase::Began && WidgetGeometry::Contains(touchZone, touch.position)) {
        status = Config::touchDown;
        lastFingerId = touch.fingerId;
    } else if (touch.fingerId == lastFingerId) {
        status = WidgetGeometry::IsHeld(touch.phase) ? Config::touchMove : Config::touchUp;
    }
}

void GuiButtonRect::setActive(bool b) {
    isActive = b;
    if (!b) ResetButton();
}

void GuiButtonRect::ResetButton() {
    status = Config::touchNone;
    lastFingerId = -1;
}
