/*
 * Toggles the pause menu and applies the choices made in it. askForPause reads Config::Step and
 * opens, closes or refuses; open and close mirror each other over the pads, time scale, audio and
 * panel, with Config::LastStep carrying the step to return to. The resume and mission buttons go
 * through askForPause first, so the game leaves the pause before the mission manager is called.
 * The garage and menu buttons skip close and only restore the time scale. Control and quality
 * choices go to Config and to the profile as soon as they are made.
 */
#include "game/missions/dialogs/PauseGui.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/retained/Toggle.h"
#include "game/core/Config.h"
#include "game/core/ManageQuality.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/menu/Publisher.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/dialogs/CrossPromotionTile.h"
#include "game/missions/dialogs/DialogParts.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/ui/ManageGUI.h"

namespace {

constexpr TextId kQualityLow = TextId::QualityLow;
constexpr TextId kQualityNormal = TextId::QualityNormal;
constexpr TextId kQualityHigh = TextId::QualityHigh;
// The three labels differ in their colon and spacing, as the game has always shown them.
constexpr TextId kControlGyro = TextId::ControlGyro;
constexpr TextId kControlButton = TextId::ControlButtons;
constexpr TextId kControlWheel = TextId::ControlWheel;

// These values are stored in Config::PadMode and in the profile, so renumbering them would change
// the meaning of a saved choice.
enum PadMode { kPadGyro = 0, kPadButtons = 1, kPadWheel = 2 };

void showPadPart(const eng::ui::Image* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// Only an empty allControl is looked up by name; a reference that is already set is kept.
void PauseGui::Awake() {
    constexpr const char* who = "PauseBox";
    myGui = partner::Find<ManageGUI>("GuiControl", who);
    myQuality = partner::Find<ManageQuality>("Fps", who);
    myDialogs = partner::Find<ManageDialog>("GuiManager", who);
    if (!allControl) {
        allControl = partner::FindObject("AllControls");
        if (!allControl) eng::logLine("PauseBox: no \"AllControls\", the pads stay shown under the pause");
    }
}

// stepPause must stay out of this list: askForPause tests for refusal before it toggles, so a
// refused stepPause could not be closed again.
bool PauseGui::RefusesPauseOver(int step) {
    switch (step) {
        case Config::stepLoadingMission:
        case Config::stepWinMission:
        case Config::stepRefuel:
        case Config::stepShowMissions:  // closing would leave the panel's step behind
        case Config::stepPauseLowFps:
            return true;
        default:
            return false;
    }
}

void PauseGui::askForPause() {
    const int step = Config::Step;
    // At these two steps only the sound stops: no menu opens and the step is left as it is.
    if (step == Config::stepFin || step == Config::stepFinFailed) {
        eng::AudioListener::setPause(true);
        return;
    }
    // open pauses the audio, so the call that closes the menu finds it paused and asks for no
    // second advert.
    if (!eng::AudioListener::isPaused() && !Publisher::IsRegionBlocked()) Publisher::ShowNativeAd();
    if (RefusesPauseOver(step)) return;
    if (step == Config::stepPause)
        close();
    else
        open();
}

// Undoes open. It relies on LastStep, so it may run only while the step is stepPause.
void PauseGui::close() {
    dialog::SetShown(allControl.get(), true);
    eng::Time::setTimeScale(1.f);
    // Takes muteAll rather than false, so a game that was muted before the pause stays silent
    // after it.
    eng::AudioListener::setPause(Config::muteAll);
    // An intro camera does not resume halfway: the driving waits for the next one.
    Config::Step = Config::LastStep == Config::stepIntroCam ? Config::stepRotation : Config::LastStep;
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showPause(false);
    crosspromo::Hide(IASi6.get());
}

void PauseGui::open() {
    // Comes before the step is saved, so the step that holds after the refusal is the one close
    // returns to.
    if (Patrolia* dispatcher = Config::mySkidvane.get()) dispatcher->RefuseOpenOffer();
    // Must precede the next line, or LastStep would record stepPause and closing would lead back
    // into the pause.
    Config::LastStep = Config::Step;
    Config::Step = Config::stepPause;
    dialog::SetShown(allControl.get(), false);
    eng::Time::setTimeScale(0.f);
    eng::AudioListener::setPause(true);
    // The labels, pictures and buttons are brought up to date before the panel is shown.
    InitPauseDiag();
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showPause(true);
    const float wr = Config::WidthRatio;
    // The offset of 100 is half the tile's 200. With a width ratio of 1 and a screen 720 high, the
    // tile gets size 200 at (6, 260).
    i6Ads = crosspromo::Show(IASi6.get(), 200.f * wr, {6.f * wr, float(eng::Screen::height()) / 2.f - 100.f * wr});
}

// Selects the current pad mode through the click handlers, so each opening of the menu also writes
// that mode to the profile again. An unknown mode changes neither the pictures nor the pads.
void PauseGui::InitPauseDiag() {
    switch (Config::PadMode) {
        case kPadGyro: onClick_ControlGyro(); break;
        case kPadButtons: onClick_ControlButton(); break;
        case kPadWheel: onClick_ControlWheel(); break;
        default: break;
    }
    if (Config::Quality <= -1)
        showQuality(0.f, tr(kQualityLow));
    else if (Config::Quality >= 1)
        showQuality(1.f, tr(kQualityHigh));
    else
        showQuality(0.5f, tr(kQualityNormal));
    const bool inMission = Config::MissionStep != Config::mstepNone;
    dialog::SetText(textRespawn.get(), inMission ? tr(TextId::AbortMission) : tr(TextId::Restart));
    // Only a running mission can be restarted: in free driving there is none,
    // and a won one must not pay twice.
    dialog::SetShown(btRetryingMission.get(), Config::MissionStep == Config::mstepInGame);
    // Set without a notification, so that showing the stored choice does not count as the player
    // changing it.
    if (eng::ui::Toggle* hand = optLefthand.get()) hand->SetIsOnWithoutNotify(Config::leftHand);
}

// Moves the slider without a notification, so filling the menu sets off no quality change.
void PauseGui::showQuality(float sliderValue, const char* label) {
    if (eng::ui::Slider* slider = sliderQuality.get()) slider->SetValueWithoutNotify(sliderValue);
    dialog::SetText(textQuality.get(), label);
}

void PauseGui::onClick_Resume() { askForPause(); }

// The mission state is read before the pause closes, so the decision rests on the state the menu
// was showing.
void PauseGui::onClick_RetryingMission() {
    const bool missionRunning = Config::MissionStep == Config::mstepInGame;
    askForPause();
    if (!missionRunning) return;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->onClickRetryingMission();
}

void PauseGui::onClick_Retry() {
    askForPause();
    if (ManageMission* missions = Config::myMissionManager.get()) missions->onClickAbortMission();
}

// The time scale outlives the scene and open left it at 0; without the reset the next scene would
// start frozen.
void PauseGui::onClick_Garage() {
    eng::Time::setTimeScale(1.f);
    eng::SceneManager::LoadScene("Garage");
}

void PauseGui::onClick_Home() {
    eng::Time::setTimeScale(1.f);
    eng::SceneManager::LoadScene("Menu");
}

// In each picture pair, 1 is the selected look and 2 the unselected one. The wheel mode shows the
// steering pad, the button mode the right pad, and gyro hides both.
void PauseGui::selectControl(int padMode, const char* label) {
    dialog::SetPicture(imgCtrlGyro.get(), padMode == kPadGyro ? ctrlGyro1 : ctrlGyro2);
    dialog::SetPicture(imgCtrlButton.get(), padMode == kPadButtons ? ctrlButton1 : ctrlButton2);
    dialog::SetPicture(imgCtrlWheel.get(), padMode == kPadWheel ? ctrlWheel1 : ctrlWheel2);
    dialog::SetText(textControl.get(), label);
    Config::PadMode = padMode;
    if (const ManageGUI* gui = myGui.get()) {
        showPadPart(gui->guiSteerPad.get(), padMode == kPadWheel);
        showPadPart(gui->guiRightPad.get(), padMode == kPadButtons);
    }
    profile::Set(profile::pad, padMode);
    profile::Flush();
}

void PauseGui::onClick_ControlGyro() { selectControl(kPadGyro, tr(kControlGyro)); }
void PauseGui::onClick_ControlButton() { selectControl(kPadButtons, tr(kControlButton)); }
void PauseGui::onClick_ControlWheel() { selectControl(kPadWheel, tr(kControlWheel)); }

// Without a toggle the current setting is kept and saved again. SetControlRect comes last, when
// Config::leftHand already holds the new value.
void PauseGui::onClickOptionLefthand() {
    if (const eng::ui::Toggle* hand = optLefthand.get()) Config::leftHand = hand->isOn();
    profile::Set(profile::leftHand, Config::leftHand ? 1 : 0);  // reaches the disk with the next flush
    if (ManageGUI* gui = myGui.get()) gui->SetControlRect();
}

// Splits the slider into thirds: 0.2 gives quality -1 and level 0, 0.5 gives 0 and 0.5, 0.9 gives
// 1 and 1. A missing slider counts as the middle. The slider itself is not moved here; the next
// opening of the menu snaps it to 0, 0.5 or 1.
void PauseGui::onClick_Quality() {
    const float v = sliderQuality ? sliderQuality->value() : 0.5f;
    float level = 0.5f;
    if (v < 1.f / 3.f) {
        Config::Quality = -1;
        level = 0.f;
        dialog::SetText(textQuality.get(), tr(kQualityLow));
    } else if (v > 2.f / 3.f) {
        Config::Quality = 1;
        level = 1.f;
        dialog::SetText(textQuality.get(), tr(kQualityHigh));
    } else {
        Config::Quality = 0;
        dialog::SetText(textQuality.get(), tr(kQualityNormal));
    }
    if (ManageQuality* quality = myQuality.get()) quality->SetQuality(level);
    profile::Set(profile::quality, Config::Quality);
    profile::Flush();
}
