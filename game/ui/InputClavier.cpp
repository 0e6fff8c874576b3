#include "game/ui/InputClavier.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/core/Partner.h"
#include "game/ui/WidgetGeometry.h"
#include "game/vehicle/PlayerMove.h"

void InputClavier::StartMe() {
    eng::GameObject* center = partner::FindObject("CenterPad");
    padCenterPad = center ? center->GetComponent<GuiPad>() : nullptr;
    auto* rt = center ? center->GetComponent<eng::ui::RectTransform>() : nullptr;
    padParent = rt ? rt->parentRect() : nullptr;
    eng::GameObject* map = partner::FindObject("MapButton");
    buttonMap = map ? map->GetComponent<GuiButtonRect>() : nullptr;
}

void InputClavier::UpdateMe(PlayerMove& playerMove) {
    playerMove.Forward(eng::Input::GetAxis("Vertical"));
    playerMove.Turn(eng::Input::GetAxis("Horizontal") * playerMove.HeldSteerShare());
    mouse(playerMove);
    if (eng::Input::GetButtonDown("Brake")) playerMove.Breaks();
}

void InputClavier::mouse(PlayerMove& playerMove) {
    const bool pressed = eng::Input::GetMouseButtonDown(0);
    const eng::Vec2 mouseAt = eng::Input::mousePosition();
    if (pressed && goingMap) {
        playerMove.ShowMap(false);
        goingMap = false;
        return;
    }
    if (pressed && buttonMap && WidgetGeometry::Contains(buttonMap->myRect, mouseAt)) {
        playerMove.ShowMap(true);
        goingMap = true;
        return;
    }
    const eng::Vec2 m = WidgetGeometry::ToParentLocal(padParent.get(), mouseAt);
    if (pressed && padCenterPad && WidgetGeometry::Contains(padCenterPad->touchZone, m)) {
        leftClick = true;
        previousX = m.x;
        previousY = m.y;
        playerMove.ResetView(false);
    } else if (eng::Input::GetMouseButtonUp(0)) {
        leftClick = false;
        playerMove.ResetView(true);
    }
    if (leftClick) {
        if (previousY != 0.f)
            playerMove.RotateView((previousY - m.y) * TOUCH_SCALE_FACTOR, (m.x - previousX) * TOUCH_SCALE_FACTOR);
        previousX = m.x;
        previousY = m.y;
    }
}
