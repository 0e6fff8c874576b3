/*
 * Handles a loss in two stages. showLost(true) plays the sound, takes the rank penalty and
 * schedules ShowLostDialog, which a second later fills the panel from the stored penalty text and
 * Config. showLost(false) cancels a pending panel, restores the audio and calls ShowInt unless a
 * retry asked to skip it.
 */
#include "game/missions/dialogs/LostGui.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/menu/Publisher.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/dialogs/CrossPromotionTile.h"
#include "game/missions/dialogs/DialogParts.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/MissionInterstitial.h"
#include "game/missions/dialogs/RankArithmetic.h"

namespace {
constexpr float kPanelDelay = 1.f;
}

// Invoke and CancelInvoke find the method by this string, so all three places must use the same
// name.
LostGui::LostGui() { registerInvocable("ShowLostDialog", &LostGui::ShowLostDialog); }

void LostGui::Awake() {
    admobController = partner::FindOptional<AdmobController>("Admob");
    myDialogs = partner::Find<ManageDialog>("GuiManager", "LostBox");
    // A sound assigned in the scene wins over the one on this object.
    if (!audioLost) audioLost = GetComponent<eng::AudioSource>();
}

void LostGui::showLost(bool yes) {
    if (yes) {
        if (Publisher::IsRegionBlocked()) Publisher::ShowNativeAd();
        dialog::Play(audioLost.get());
        // Taken now: leaving the city before the panel shows must still cost it.
        applyPenalty();
        Invoke("ShowLostDialog", kPanelDelay);
        return;
    }
    CancelInvoke("ShowLostDialog");  // a closed dialog never reopens by itself
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showLost(false);
    crosspromo::Hide(IASi6.get());
    // A pause requested over this dialog paused the audio; every way out hears again.
    eng::AudioListener::setPause(Config::muteAll);
    // The skip holds for one closing only and is cleared as it is used.
    if (dontShowInt)
        dontShowInt = false;
    else
        ShowInt();
}

void LostGui::applyPenalty() {
    // Cleared first, so a loss in free driving shows an empty text instead of the previous
    // penalty.
    lostPointsText_.clear();
    if (Config::MissionStep == Config::mstepNone) return;  // lost while free driving: no rank at stake
    const OneRMission* mission = Config::currentRMISSION.get();
    // Without a current mission the penalty is worked out from 0 coins.
    const rankmath::LossPenalty penalty = rankmath::Loss(Config::RANK, mission ? mission->EarnCoin : 0);
    Config::RANK = penalty.pointsAfter;
    // Stored and flushed at once, so the reduced rank is kept even if the panel never appears.
    profile::Set(profile::rank, Config::RANK);
    profile::Flush();
    lostPointsText_ = "-" + std::to_string(penalty.lost);
}

void LostGui::ShowLostDialog() {
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showLost(true);
    dialog::SetText(textLostPoint.get(), lostPointsText_);
    // Config::RANK already carries the penalty here, so the picture is that of the rank after the
    // loss.
    if (const ManageMission* missions = Config::myMissionManager.get())
        dialog::SetPicture(imgYourRank.get(), missions->RankPicture(Config::RANK));
    if (!Config::failedExplication.empty()) dialog::SetText(textFailedExplication.get(), Config::failedExplication);
    // Emptied after use, so a reason is not shown again for a later loss.
    Config::failedExplication.clear();
    const float wr = Config::WidthRatio;
    const float side = 250.f * wr;
    // The corner is the tile's lower left: on a 1080-pixel-high screen with ratio 1 it lies at y =
    // 818, leaving 12 pixels above the tile.
    i6Ads = crosspromo::Show(IASi6.get(), side, {10.f * wr, float(eng::Screen::height()) - side - 12.f * wr});
}

void LostGui::onClick_Home() { eng::SceneManager::LoadScene("menu"); }

void LostGui::ShowInt() { interstitial::ResultDialogClosed(admobController.get()); }

void LostGui::OnClickRetryMission() {
    // Set before the retry starts, so that the next showLost(false) already finds it.
    dontShowInt = true;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->onClickLostEndRetry();
}
