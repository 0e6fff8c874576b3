#include "game/ui/GuiSteerWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/core/Config.h"
#include "game/ui/WidgetGeometry.h"

namespace {
// Unsigned angle in degrees (0..180) between straight up and v.
float angleFromUp(eng::Vec2 v) {
    const float len = glm::length(v);
    if (len < 1e-6f) return 0.f;
    return std::acos(std::clamp(v.y / len, -1.f, 1.f)) * eng::kRad2Deg;
}
}  // namespace

void GuiSteerWheel::Awake() { colorAlpha = eng::Color(1, 1, 1, 220.f / 255.f); }

void GuiSteerWheel::StartMe() {
    isActive = true;
    myGui = GetComponent<eng::ui::Image>();
    auto* rt = WidgetGeometry::StartRect(*this, "GuiSteerWheel");
    if (!rt) return;
    touchZone = WidgetGeometry::AnchoredRect(*rt);
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    guiCenter = touchZone.center();
    const float screenH = float(eng::Screen::height());
    wheelCenter = {guiCenter.x, screenH - touchZone.y - touchZoneHDiv2};
    wheelPosition = {touchZone.x, screenH - touchZone.y - touchZone.height, touchZone.width, touchZone.height};
    wheelAngle = 0;
    if (myGui) {
        if (myGui->sprite) wheelTexture = myGui->sprite->texture;
        // Drawn rotated in OnGUI instead.
        myGui->setEnabled(false);
    }
}

void GuiSteerWheel::UpdateMe(const eng::Touch& touch) {
    if (!isActive) return;
    if (touch.phase == eng::TouchPhase::Began && WidgetGeometry::Contains(touchZone, touch.position)) {
        status = Config::touchDown;
        lastFingerId = touch.fingerId;
        wheelTempAngle = angleFromUp(touch.position - guiCenter);
    } else if (touch.fingerId != lastFingerId) {
        return;
    } else if (WidgetGeometry::IsHeld(touch.phase)) {
        status = Config::touchMove;
        turnTo(touch.position);
    } else {
        status = Config::touchUp;
    }
    position = maximumAngle != 0.f ? wheelAngle / maximumAngle : 0.f;
}

void GuiSteerWheel::turnTo(eng::Vec2 t) {
    const float a = angleFromUp(t - guiCenter);
    // Near the centre the angle swings wildly for tiny moves: hold the wheel.
    if (glm::length(t - guiCenter) > 0.1f * touchZone.width) {
        const float d = a - wheelTempAngle;
        // The angle from up grows clockwise on the right half and
        // anticlockwise on the left, so clockwise circling turns right on both.
        wheelAngle += t.x > guiCenter.x ? d : -d;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumAngle, maximumAngle);
    wheelTempAngle = a;
}

void GuiSteerWheel::setActive(bool b) {
    isActive = b;
    if (!b) ResetPad();
}

void GuiSteerWheel::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    position = 0;
}

void GuiSteerWheel::Update() {
    if (status != Config::touchNone || std::abs(wheelAngle) < 1e-4f) return;
    const float step = wheelFreeSpeed * eng::Time::deltaTime();
    wheelAngle = step > std::abs(wheelAngle) ? 0.f : wheelAngle - (wheelAngle > 0 ? step : -step);
}

void GuiSteerWheel::OnGUI() {
    if (!wheelTexture) return;
    const eng::Mat4 saved = eng::GUI::matrix;
    const eng::Color savedColor = eng::GUI::color;
    eng::GUIUtility::RotateAroundPivot(wheelAngle, wheelCenter);
    eng::GUI::color = colorAlpha;
    eng::GUI::DrawTexture(wheelPosition, wheelTexture);
    eng::GUI::matrix = saved;
    eng::GUI::color = savedColor;
}
