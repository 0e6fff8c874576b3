#include "game/ui/InputTactil.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/GuiButton.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/ui/GuiPadHorizontale.h"
#include "game/ui/GuiPadVertical.h"
#include "game/ui/GuiSteerWheel.h"
#include "game/ui/InputGyro.h"
#include "game/core/Partner.h"
#include "game/vehicle/PlayerMove.h"

namespace {
template <class T>
T* widgetOn(const char* objectName) {
    return partner::FindOptional<T>(objectName);
}
}  // namespace

void InputTactil::StartMe() {
    padLeftPad = widgetOn<GuiPadVertical>("LeftPad");
    padRightPad = widgetOn<GuiPadHorizontale>("RightPad");
    padSteerPad = widgetOn<GuiSteerWheel>("SteerPad");
    buttonMap = widgetOn<GuiButtonRect>("MapButton");
    padCenterPad = widgetOn<GuiPad>("CenterPad");
    buttonBreak = widgetOn<GuiButton>("BreakButton");
    inGyro = GetComponent<InputGyro>();
    if (!padLeftPad || !buttonBreak || !padCenterPad) eng::logLine("InputTactil: driving controls missing from the scene");
}

void InputTactil::UpdateMe(PlayerMove& playerMove) {
    feedTouches(playerMove);
    if (Config::PadMode == 0 && inGyro) inGyro->UpdateMe();

    if (padLeftPad && padLeftPad->status != Config::touchNone) {
        if (padLeftPad->status == Config::touchUp) padLeftPad->ResetPad();
        playerMove.Forward(padLeftPad->position.y);
    }
    steer(playerMove);

    if (buttonBreak) {
        if (buttonBreak->status == Config::touchUp) buttonBreak->ResetButton();
        else if (buttonBreak->status == Config::touchDown) playerMove.Breaks();
    }
    if (buttonMap) {
        if (buttonMap->status == Config::touchUp) {
            buttonMap->ResetButton();
        } else if (buttonMap->status == Config::touchDown) {
            playerMove.ShowMap(true);
            MapActive = true;
        }
    }
    camera(playerMove);
}

void InputTactil::feedTouches(PlayerMove& playerMove) {
    const int count = eng::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const eng::Touch touch = eng::Input::GetTouch(i);
        // With the whole map open, the next tap anywhere closes it instead of
        // reaching the map button; the other controls still see it.
        if (MapActive && touch.phase == eng::TouchPhase::Began) {
            playerMove.ShowMap(false);
            MapActive = false;
        } else if (buttonMap) {
            buttonMap->UpdateMe(touch);
        }
        if (padLeftPad) padLeftPad->UpdateMe(touch);
        if (Config::PadMode == 1 && padRightPad) padRightPad->UpdateMe(touch);
        if (Config::PadMode == 2 && padSteerPad) padSteerPad->UpdateMe(touch);
        if (buttonBreak) buttonBreak->UpdateMe(touch);
        if (padCenterPad) padCenterPad->UpdateMe(touch);
    }
}

void InputTactil::steer(PlayerMove& playerMove) {
    switch (Config::PadMode) {
        case 1:
            if (!padRightPad) return;
            if (padRightPad->status == Config::touchUp) padRightPad->ResetPad();
            // Every frame: after release the decaying value keeps steering.
            playerMove.Turn(padRightPad->position.x);
            return;
        case 2:
            if (!padSteerPad || padSteerPad->status == Config::touchNone) return;
            if (padSteerPad->status == Config::touchUp) padSteerPad->ResetPad();
            playerMove.Turn(padSteerPad->position);
            return;
        default:
            playerMove.Turn(inGyro ? inGyro->pitch : 0.f);
            return;
    }
}

void InputTactil::camera(PlayerMove& playerMove) {
    if (!padCenterPad) return;
    const eng::Vec2 p = padCenterPad->position;
    switch (padCenterPad->status) {
        case Config::touchUp:
            playerMove.ResetView(true);
            padCenterPad->ResetPad();
            break;
        case Config::touchMove:
            // A previous y of exactly 0 means no sample yet: skip one step.
            if (previousY != 0.f)
                playerMove.RotateView((previousY - p.y) * TOUCH_SCALE_FACTOR, (p.x - previousX) * TOUCH_SCALE_FACTOR);
            previousX = p.x;
            previousY = p.y;
            break;
        case Config::touchDown:
            previousX = p.x;
            previousY = p.y;
            playerMove.ResetView(false);
            break;
        default:
            break;
    }
}
