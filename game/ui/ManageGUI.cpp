#include "game/ui/ManageGUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/retained/Sprite.h"
#include "game/core/Config.h"
#include "game/ui/GuiButton.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/ui/GuiPadHorizontale.h"
#include "game/ui/GuiPadVertical.h"
#include "game/ui/GuiSteerWheel.h"
#include "game/core/Partner.h"
#include "game/core/UIActive.h"
#include "game/missions/dialogs/PauseGui.h"
#include "game/ui/MapGui.h"
#include "game/ui/ToolBoard.h"

namespace {

template <class T>
T* widgetOn(const char* objectName) {
    return partner::Find<T>(objectName, "Controls");
}

eng::ui::Image* imageOn(eng::Component* c) { return c ? c->GetComponent<eng::ui::Image>() : nullptr; }
eng::ui::RectTransform* rectOf(eng::Component* c) { return c ? c->GetComponent<eng::ui::RectTransform>() : nullptr; }

}  // namespace

void ManageGUI::Awake() {
    Config::AllControl = gameObject();
    Break0 = eng::Assets::Load<eng::Texture>("img/break0");
    Break1 = eng::Assets::Load<eng::Texture>("img/break1");
    ComputeButtonSizes();
    findWidgets();
    SetControlRect();
    screenChanges_ = eng::Screen::onChange([this] { LayoutForScreen(); });
}

void ManageGUI::LayoutForScreen() {
    if (sizeWidgetsForScreen) sizeWidgetsForScreen();
    ComputeButtonSizes();
    SetControlRect();
    // The minimap sits on the map button's square, the dashboards under the pause button.
    if (MapGui* map = myMap.get()) map->Relayout();
    for (ToolBoard* board : gameObject()->GetComponentsInChildren<ToolBoard>(true)) board->Relayout();
    for (ToolSpeed* readout : gameObject()->GetComponentsInChildren<ToolSpeed>(true)) readout->Relayout();
}

void ManageGUI::ComputeButtonSizes() {
    const float r = Config::WidthRatio;
    size_OneBTX = 96.f * r;
    pad_32 = 32.f * r;
    float k = r;
    if (Config::Tablette) {
        k = Config::screenDPI * 1.6f / 164.f;
        size_OneBTX = std::min(size_OneBTX, 85.f * k);
        pad_32 = std::min(pad_32, 32.f * k);
    }
    if (Config::MiniTablette) {
        k = Config::screenDPI * 1.6f / 306.f;
        size_OneBTX = std::min(size_OneBTX, 96.f * k);
        pad_32 = std::min(pad_32, 32.f * k);
    }
    if (Config::Mini) {
        size_OneBTX = 96.f * k;
        pad_32 = 20.f * k;
    }
}

void ManageGUI::findWidgets() {
    padSteerPad = widgetOn<GuiSteerWheel>("SteerPad");
    guiSteerPad = imageOn(padSteerPad.get());
    padLeftPad = widgetOn<GuiPadVertical>("LeftPad");
    guiLeftPad = imageOn(padLeftPad.get());
    padRightPad = widgetOn<GuiPadHorizontale>("RightPad");
    guiRightPad = imageOn(padRightPad.get());
    padCenterPad = widgetOn<GuiPad>("CenterPad");
    guiCenterPad = imageOn(padCenterPad.get());
    buttonBreak = widgetOn<GuiButton>("BreakButton");
    guiBreak = imageOn(buttonBreak.get());
    buttonMap = widgetOn<GuiButtonRect>("MapButton");
    myMap = partner::Find<MapGui>("MapButton", "Controls");
    pauseMenu = partner::Find<PauseGui>("PauseBox", "Controls");
}

void ManageGUI::SetControlRect() {
    const float W = float(eng::Screen::width()), H = float(eng::Screen::height());
    if (!leftFixed || !rightFixed) eng::logLine("Controls: reference panels missing, laying out against the screen edges");
    const float leftEdge = leftFixed ? leftFixed->sizeDelta.x : 0.f;
    const float rightX = rightFixed ? rightFixed->anchoredPosition.x : W;
    const float rightWidth = rightFixed ? rightFixed->sizeDelta.x : 0.f;
    const bool left = Config::leftHand;

    auto* throttle = rectOf(padLeftPad.get());
    if (throttle) throttle->anchoredPosition.x = left ? rightX - throttle->sizeDelta.x : leftEdge;
    eng::logLine("--> denug " + std::to_string(int(W)));
    if (padLeftPad) padLeftPad->StartMe();

    if (auto* steer = rectOf(padRightPad.get())) {
        steer->anchoredPosition.x = left ? leftEdge : rightX - steer->sizeDelta.x;
        padRightPad->StartMe();
    }

    if (auto* wheel = rectOf(padSteerPad.get())) {
        wheel->sizeDelta = {H / 2.f, H / 2.f};
        wheel->anchoredPosition.x = left ? leftEdge : W - rightWidth - H / 2.f;
        padSteerPad->StartMe();
    }

    if (auto* button = rectOf(buttonBreak.get()); button && throttle) {
        button->anchoredPosition.x = left ? throttle->anchoredPosition.x - kLightsButtonGap - button->sizeDelta.x
                                          : throttle->anchoredPosition.x + throttle->sizeDelta.x + kLightsButtonGap;
        button->sizeDelta = {size_OneBTX, size_OneBTX};
        buttonBreak->StartMe();
    }

    if (buttonMap) {
        const float w = W / 7.f;
        buttonMap->myRect = {W - w, H - w, w, w};
        buttonMap->StartMe();
    }

    if (padCenterPad) padCenterPad->StartMe();
    PlaceTopButtons(int(W));
}

void ManageGUI::PlaceTopButtons(int screenWidth) {
    float w = size_OneBTX * 0.72f;
    const int minimum = screenWidth / 14;  // whole pixels, as the narrowest screens get them
    if (w < float(minimum)) w = float(minimum);
    rectPause = {0, 0, w, w};
    rectCam = {1.25f * w, 0, w, w};
}

void ManageGUI::RefreshBreakTexture(bool onoff) {
    if (!guiBreak) return;
    const auto& picture = onoff ? Break0 : Break1;
    if (!picture) return;
    guiBreak->sprite = eng::ui::Sprite::whole(picture, {0.5f, 0.5f});
}

void ManageGUI::Start() {
    eng::logLine("start playerPosition");
    RefreshBreakTexture(false);
    if (MapGui* map = myMap.get()) map->StartMe();
}

void ManageGUI::OnGUI() {
    eng::GUI::skin = Config::guiskin;
    initGui = true;
    const int step = Config::Step;
    if (step != Config::stepRotation && step != Config::stepInGame && step != Config::stepPause &&
        step != Config::stepInGameButNotReady)
        return;
    if (eng::GUI::Button(rectPause, "", "PauseBT")) {
        if (PauseGui* pause = pauseMenu.get()) pause->askForPause();
    }
    if (step != Config::stepPause && Config::MissionStep == Config::mstepNone) {
        if (eng::GUI::Button(rectCam, "", "GarageBT")) onGarage();
    }
}

void ManageGUI::onGarage() {
    // Save the driving totals and the car's place before the city goes away.
    eng::GameObject* dialogs = partner::FindObject("GuiManager");
    UIActive* saver = dialogs ? dialogs->GetComponentInChildren<UIActive>(true) : nullptr;
    if (saver) saver->SavePref();
    else eng::logLine("Garage button: no UIActive under GuiManager, driving totals not saved");
    eng::SceneManager::LoadScene("Garage");
}
