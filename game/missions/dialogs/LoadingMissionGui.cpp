/*
 * Opens one of two waiting screens, briefing or refuel, and runs its countdown. showLoadingMission
 * fills the chosen screen, resets the counters and enables the behaviour; Update then animates the
 * caption until the delay is over, swaps the loading part for the go button and disables itself.
 * Both screens share the counters and typeLoading, which tells Update whose parts to drive.
 */
#include "game/missions/dialogs/LoadingMissionGui.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/menu/Publisher.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/dialogs/DialogParts.h"
#include "game/missions/dialogs/FixedDecimals.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/MissionInterstitial.h"

namespace {
constexpr TextId kMissionWord = TextId::Loading;
constexpr TextId kRefuelWord = TextId::Fuel;
// Only needs to exceed kGoDelay, so that the first Update already ends the wait.
constexpr float kDeveloperHead = 999.f;  // developer mode: the go button at once
}  // namespace

void LoadingMissionGui::Awake() {
    admobController = partner::FindOptional<AdmobController>("Admob");
    myDialogs = partner::Find<ManageDialog>("GuiManager", "LoadingMissionBox");
}

std::string LoadingMissionGui::Caption(const std::string& baseWord, int stepLoading) {
    static constexpr const char* kDots[] = {"", ".", "..", "...", "..", "."};
    // Steps 0 to 5 give 0, 1, 2, 3, 2 and 1 dots; the clamp keeps an out-of-range step inside the
    // table.
    return baseWord + kDots[std::clamp(stepLoading, 0, 5)];
}

void LoadingMissionGui::showLoadingMission(bool yes, int type) {
    if (yes && !Publisher::IsRegionBlocked()) Publisher::ShowNativeAd();
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showLoadingMission(yes);
    // Closing the dialog resumes the sound unless the player has everything muted.
    eng::AudioListener::setPause(yes || Config::muteAll);
    typeLoading = type;
    if (!yes) return;
    if (type != 0)
        showRefuel();
    else
        showBriefing();
    // Update switches the behaviour off when the wait ends, so each opening has to switch it on
    // again.
    setEnabled(true);
}

void LoadingMissionGui::showRefuel() {
    dialog::SetShown(UILoadingMission.get(), false);
    dialog::SetShown(UIRefuel.get(), true);
    dialog::SetText(KMtext.get(), texts::Format(TextId::TotalDistance, {FixedDecimals(Config::DistanceKM, 1)}));
    // Widened to double before the factor is applied; zero decimals show a whole number.
    dialog::SetText(Speedtext.get(), texts::Format(TextId::TopSpeed, {FixedDecimals(double(Config::MaxSpeed) * Config::SpeedAdjust, 0)}));
    dialog::SetText(Startext.get(), texts::Format(TextId::StarsFound, {std::to_string(profile::Get(profile::findStars))}));
    // Both counters restart here, since the values left from the last opening would show the go
    // button too early.
    countLoading = countLoading2 = 0;
    StepLoading = 0;
    if (eng::ui::Image* bar = foregroundProgress.get()) bar->fillAmount = 0;
    dialog::SetShown(BtGoFUEL.get(), false);
    dialog::SetShown(BtLoadingFUEL.get(), true);
}

void LoadingMissionGui::showBriefing() {
    if (AdmobController* ads = admobController.get(); ads && !ads->isAdMini()) ads->showAd();
    dialog::SetShown(UILoadingMission.get(), true);
    dialog::SetShown(UIRefuel.get(), false);
    if (const ManageMission* missions = Config::myMissionManager.get())
        dialog::SetPicture(Rank.get(), missions->RankPicture(Config::RANK));
    // Without a current mission the texts keep what they last showed.
    if (const OneRMission* mission = Config::currentRMISSION.get()) {
        dialog::SetText(NameMission.get(), mission->Titre911);
        dialog::SetText(Reward.get(), std::to_string(mission->EarnCoin));
        dialog::SetText(Message1.get(), mission->Message911);
        dialog::SetText(Message2.get(), mission->SecondObjectif);
        dialog::SetText(Objective.get(), mission->DefaultObjectif + " - " + mission->SecondObjectif);
    }
    const Patrolia* dispatcher = Config::mySkidvane.get();
    countLoading = dispatcher && dispatcher->IsDebug ? kDeveloperHead : 0.f;
    countLoading2 = 0;
    StepLoading = 0;
    dialog::SetShown(BtGo.get(), false);
    dialog::SetShown(BtLoading.get(), true);
}

void LoadingMissionGui::Update() {
    const float dt = eng::Time::deltaTime();
    const bool refuel = typeLoading != 0;
    countLoading += dt;
    countLoading2 += dt;
    // The caption changes at most once per 0.2 s, so a full cycle of six steps takes at least 1.2
    // s.
    if (countLoading2 > kCaptionPeriod) {
        countLoading2 = 0;
        dialog::SetText(refuel ? LoadingFUEL.get() : Loading.get(), Caption(refuel ? tr(kRefuelWord) : tr(kMissionWord), StepLoading));
        // Advanced after the caption is built, so an opening starts with the bare word and wraps
        // from 5 to 0.
        StepLoading = (StepLoading + 1) % 6;
    }
    if (countLoading >= kGoDelay) {
        // Stops further updates, but the rest of this call still runs: the bar below gets its
        // final fill of 1.
        setEnabled(false);
        dialog::SetShown(refuel ? BtGoFUEL.get() : BtGo.get(), true);
        dialog::SetShown(refuel ? BtLoadingFUEL.get() : BtLoading.get(), false);
    }
    // The fill follows the same clock as the button: 1.9 s of 3.8 s gives one half.
    if (refuel)
        if (eng::ui::Image* bar = foregroundProgress.get()) bar->fillAmount = std::min(1.f, countLoading / kGoDelay);
}

// Counts refuel closings through a counter of their own, apart from the one for mission results.
void LoadingMissionGui::ShowInt() { interstitial::RefuelDialogClosed(admobController.get()); }
