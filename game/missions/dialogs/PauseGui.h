#pragma once
// The city's pause menu ("PauseBox"): askForPause freezes game time, pauses
// audio and opens the menu, or closes it and restores the state it froze.
// It never opens over another dialog, and its restart-mission button exists
// only while a mission runs.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Sprite.h"

class ManageDialog;
class ManageGUI;
class ManageQuality;
namespace eng::ui {
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace eng::ui

class PauseGui : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> allControl;  // the pads' container ("AllControls")
    eng::Ref<ManageGUI> myGui;
    eng::Ref<ManageQuality> myQuality;
    eng::Ref<eng::ui::Text> textQuality, textControl, textRespawn;
    eng::Ref<eng::GameObject> btRetryingMission;
    eng::Ref<eng::ui::Image> imgCtrlButton, imgCtrlWheel, imgCtrlGyro;
    std::shared_ptr<eng::ui::Sprite> ctrlButton1, ctrlButton2, ctrlWheel1, ctrlWheel2, ctrlGyro1, ctrlGyro2;
    eng::Ref<eng::ui::Toggle> optLefthand;
    eng::Ref<eng::ui::Slider> sliderQuality;
    eng::Ref<eng::GameObject> IASi6;
    eng::Ref<eng::ui::Image> i6Ads;
    eng::Ref<ManageDialog> myDialogs;

    void Awake() override;

    void askForPause();
    void InitPauseDiag();
    void onClick_Resume();
    void onClick_RetryingMission();
    void onClick_Retry();
    void onClick_Garage();
    void onClick_Home();
    void onClick_ControlGyro();
    void onClick_ControlButton();
    void onClick_ControlWheel();
    void onClickOptionLefthand();
    void onClick_Quality();

    // The pause never opens over these screens: they hold the game themselves.
    static bool RefusesPauseOver(int step);

private:
    void open();
    void close();
    void selectControl(int padMode, const char* label);
    void showQuality(float sliderValue, const char* label);
};
