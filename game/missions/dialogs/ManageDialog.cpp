#include "game/missions/dialogs/ManageDialog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "game/core/Partner.h"

namespace {
constexpr float kAchievementDelay = 3.f;  // the win dialog's closing settles first
constexpr const char* kAchievementAsset = "Achievement";
}  // namespace

ManageDialog::ManageDialog() { registerInvocable("ShowAchievmentNow", &ManageDialog::ShowAchievmentNow); }

void ManageDialog::Awake() {
    if (!CanvasDrift) {
        CanvasDrift = partner::FindObject("CanvasDrift");
        if (!CanvasDrift) eng::logLine("GuiManager: no driving overlay \"CanvasDrift\" to hide under the dialogs");
    }
    if (eng::GameObject* click = partner::FindObject("ClicButton")) audioClic = click->GetComponent<eng::AudioSource>();
    // The panels are built shown so that their behaviours set up with the
    // scene; no dialog is open when the city starts.
    showOnly(nullptr, false);
}

void ManageDialog::showOnly(eng::GameObject* panel, bool yes) {
    for (const auto& each : {PauseUI, WinUI, LostUI, LoadingMission, PauseLowFpsUI, MissionsUI})
        if (eng::GameObject* g = each.get(); g && g != panel) g->SetActive(false);
    if (panel) panel->SetActive(yes);
    // Enabling the canvas is what saves the driving totals (UIActive).
    if (eng::GameObject* c = Canvas.get()) c->SetActive(yes);
    if (eng::GameObject* drift = CanvasDrift.get()) drift->SetActive(!yes);
}

void ManageDialog::showPause(bool yes) { showOnly(PauseUI.get(), yes); }
void ManageDialog::showLoadingMission(bool yes) { showOnly(LoadingMission.get(), yes); }
void ManageDialog::showWin(bool yes) { showOnly(WinUI.get(), yes); }
void ManageDialog::showLost(bool yes) { showOnly(LostUI.get(), yes); }
void ManageDialog::showPauseLowFps(bool yes) { showOnly(PauseLowFpsUI.get(), yes); }
void ManageDialog::showMissions(bool yes) { showOnly(MissionsUI.get(), yes); }

eng::GameObject* ManageDialog::shownPanel() const {
    const eng::GameObject* canvas = Canvas.get();
    if (canvas && !canvas->activeSelf()) return nullptr;
    for (const auto& each : {PauseUI, WinUI, LostUI, LoadingMission, PauseLowFpsUI, MissionsUI})
        if (eng::GameObject* g = each.get(); g && g->activeSelf()) return g;
    return nullptr;
}

void ManageDialog::showAchievement() { Invoke("ShowAchievmentNow", kAchievementDelay); }

void ManageDialog::ShowAchievmentNow() {
    // Only a celebration on screen may hold the camera still: its closing is
    // what clears the flag again.
    if (!eng::Assets::exists(kAchievementAsset)) {
        eng::logLine("GuiManager: no asset \"Achievement\" to celebrate with");
        return;
    }
    auto celebration = eng::Assets::LoadPrefab(kAchievementAsset);
    if (celebration && eng::Instantiate(*celebration)) activeAchievement = true;
}

void ManageDialog::hideAchievment() { activeAchievement = false; }

void ManageDialog::playClick() {
    if (eng::AudioSource* click = audioClic.get()) click->Play();
}
