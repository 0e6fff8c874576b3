/*
 * Pays a win and plays its dialog as a chain of delayed calls. showWin(true) marks the payout as
 * due and schedules ShowWinDialog, which pays through applyPayout, fills the panel through
 * showPayout and schedules the rank and coin effects; Update then counts the balance up.
 * payoutDue_ keeps the payout to one per win, whether the panel or an early closing gets to it
 * first. showWin(false) cancels what is still scheduled and starts a celebration that is due.
 */
#include "game/missions/dialogs/WinGui.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Utils.h"
#include "game/menu/Publisher.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/dialogs/CrossPromotionTile.h"
#include "game/missions/dialogs/DialogParts.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/MissionInterstitial.h"
#include "game/missions/dialogs/UiPop.h"

namespace {

// Counted from showWin; the next three delays count from the moment the panel appears.
constexpr float kPanelDelay = 1.f;
constexpr float kRankDelay = 0.5f;
constexpr float kRankEffectDelay = 1.f;
constexpr float kCoinsDelay = 1.5f;
// Seconds after ShowAddCoins, not after the panel.
constexpr float kCoinBursts[] = {0.f, 0.3f, 0.7f};
constexpr int kAchievementCoins[] = {1500, 4000, 7000, 8500, 10000};  // "achiev1" .. "achiev5"

std::shared_ptr<eng::ui::Sprite> rankPicture(int points) {
    const ManageMission* missions = Config::myMissionManager.get();
    return missions ? missions->RankPicture(points) : nullptr;
}

// The first frame is set after the animator is disabled, so no later Update moves the element away
// from it.
void setAnimator(eng::GameObject* object, bool playing) {
    if (!object) return;
    if (UiPop* pop = object->GetComponent<UiPop>()) {
        pop->setEnabled(playing);
        if (!playing) pop->HoldFirstFrame();
    }
}

}  // namespace

// Invoke finds its target by name, so each name passed to it in this class has to be registered
// here with the same spelling.
WinGui::WinGui() {
    registerInvocable("ShowWinDialog", &WinGui::ShowWinDialog);
    registerInvocable("ShowAddCoins", &WinGui::ShowAddCoins);
    registerInvocable("LaunchCoinAnim", &WinGui::LaunchCoinAnim);
    registerInvocable("ShowRank", &WinGui::ShowRank);
    registerInvocable("ShowNewRank", &WinGui::ShowNewRank);
    registerInvocable("ShowNewRankEffect", &WinGui::ShowNewRankEffect);
}

void WinGui::Awake() {
    admobController = partner::FindOptional<AdmobController>("Admob");
    myDialogs = partner::Find<ManageDialog>("GuiManager", "WinBox");
    myOfferPanel = partner::FindOptional<CanvasMission>("CanvasMission");
    // Update has nothing to do until showWin enables the component.
    setEnabled(false);
}

void WinGui::showWin(bool yes) {
    setEnabled(yes);
    // Stops a count-up that is still running from an earlier showing.
    StepDrawCoins = 0;
    for (const auto& part : {animSameRank, animNewRank, animNewRankEffect, goNextRank, goCongrats})
        dialog::SetShown(part.get(), false);
    if (yes) {
        if (Publisher::IsRegionBlocked()) Publisher::ShowNativeAd();
        dialog::Play(audioWin.get());
        payoutDue_ = true;
        Invoke("ShowWinDialog", kPanelDelay);
        return;
    }
    // Closed before its panel showed (the back key): the win still pays.
    if (payoutDue_) applyPayout();
    // Drops a pending panel, rank effect or coin burst, which would otherwise play on a closed
    // dialog.
    CancelInvoke();
    crosspromo::Hide(IASi6.get());
    // Has to follow the payout above, which may have set this flag a moment ago.
    if (HaveToShowAchievement) {
        HaveToShowAchievement = false;  // celebrated once, never again by a later win
        if (ManageDialog* dialogs = myDialogs.get()) dialogs->showAchievement();
    }
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showWin(false);
}

void WinGui::ShowWinDialog() {
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showWin(true);
    // Pays before showPayout, which reads payout_, title_ and lastCoins.
    if (payoutDue_) applyPayout();
    showPayout();
}

// Computes and saves the whole payout before anything is animated, so closing the dialog halfway
// through the effects costs the player nothing.
void WinGui::applyPayout() {
    payoutDue_ = false;
    const OneRMission* mission = Config::currentRMISSION.get();
    if (!mission) eng::logLine("WinBox: a win without a mission pays nothing");
    const int earned = mission ? mission->EarnCoin : 0;
    title_ = mission ? mission->Titre911 : std::string();
    payout_ = rankmath::Win(Config::RANK, earned);
    Config::RANK = payout_.pointsAfter;
    lastCoinsCount = 0;
    // The balance before the reward, from which Update counts up.
    lastCoins = Config::COINS;
    Config::COINS += earned;
    if (CanvasMission* offers = myOfferPanel.get()) offers->RefreshTotalCoin();
    profile::Set(profile::rank, Config::RANK);
    profile::Set(profile::coins, Config::COINS);
    profile::Flush();
    // Tested against the balance with the reward already in it.
    HaveToShowAchievement = CheckAchievements(Config::COINS);
}

// Going from 1 800 to 2 300 points, it shows the pictures for both values, then the one for step 2
// at 4 000 points, with 1 700 still missing.
void WinGui::showPayout() {
    const rankmath::WinPayout& p = payout_;
    dialog::SetPicture(imgYourRank.get(), rankPicture(p.pointsBefore));
    dialog::SetText(txtType.get(), title_);
    dialog::SetText(txtEarn.get(), "+" + Utils::FormatSpaceNumber(static_cast<long long>(p.earned)));
    dialog::SetPicture(imgNewRank.get(), rankPicture(p.pointsAfter));
    if (!p.topReached()) {
        dialog::SetShown(goNextRank.get(), true);
        dialog::SetPicture(imgPreviousRank.get(), rankPicture(p.pointsAfter));
        dialog::SetPicture(imgNextRank.get(), rankPicture((p.stepAfter + 1) * ManageMission::PALIER_RANK));
        dialog::SetText(txtNextRank.get(), std::to_string(p.pointsToNextStep()));
    } else {
        dialog::SetShown(goCongrats.get(), true);
    }
    // Starts with the old balance; the reward is counted in once ShowAddCoins runs.
    dialog::SetText(totalCoins.get(), Utils::FormatSpaceNumber(static_cast<long long>(lastCoins)));
    if (!p.newStep()) {
        Invoke("ShowRank", kRankDelay);
    } else {
        // On a new step the old badge stands still on its first frame until the new one appears,
        // with the burst half a second after that.
        setAnimator(animSameRank.get(), false);
        dialog::SetShown(animSameRank.get(), true);
        Invoke("ShowNewRank", kRankDelay);
        Invoke("ShowNewRankEffect", kRankEffectDelay);
    }
    Invoke("ShowAddCoins", kCoinsDelay);
    const float wr = Config::WidthRatio;
    i6Ads = crosspromo::Show(IASi6.get(), 250.f * wr, {10.f * wr, 22.f * wr});
}

// Awards at most one per call, lowest first: with 5 000 coins and none earned yet, this call gives
// the first and the next call the second.
bool WinGui::CheckAchievements(int coins) {
    for (int n = 1; n <= 5; ++n) {
        const auto flag = profile::achievement(n);
        if (profile::Get(flag) != 0 || coins < kAchievementCoins[n - 1]) continue;
        profile::Set(flag, 1);
        return true;
    }
    return false;
}

void WinGui::ShowAddCoins() {
    dialog::Play(audioCoins.get());
    // Lets Update start counting.
    StepDrawCoins = 1;
    for (float at : kCoinBursts) Invoke("LaunchCoinAnim", at);
}

void WinGui::LaunchCoinAnim() {
    if (!AddCoinsObj) return;
    eng::GameObject* burst = eng::Instantiate(*AddCoinsObj);
    // The coins rise from the balance they are added to.
    if (eng::ui::Text* counter = totalCoins.get(); burst && burst->GetComponent<eng::ui::RectTransform>())
        burst->transform().SetParent(&counter->transform(), false);
}

void WinGui::ShowRank() {
    dialog::Play(audioStar.get());
    setAnimator(animSameRank.get(), true);
    dialog::SetShown(animSameRank.get(), true);
}

void WinGui::ShowNewRank() {
    dialog::Play(audioStar.get());
    dialog::SetShown(animNewRank.get(), true);
}

void WinGui::ShowNewRankEffect() {
    dialog::Play(audioRankUpEffect.get());
    dialog::SetShown(animNewRankEffect.get(), true);
}

// A gain of 500 on 1 000 shows 1 275 after one second and ends after about 1.8 s. Without a gain
// the text stays as showPayout wrote it.
void WinGui::Update() {
    if (StepDrawCoins != 1 || lastCoins >= Config::COINS) return;
    lastCoinsCount += eng::Time::deltaTime() * kCountUpRate;
    // Computed in double, since a float cannot hold every large balance exactly.
    double shown = lastCoins + (double(Config::COINS) - lastCoins) * std::min(1.f, lastCoinsCount);
    if (lastCoinsCount >= 1.f) {
        // Ends on the exact balance, free of rounding from the steps.
        shown = Config::COINS;
        StepDrawCoins = 0;
    }
    dialog::SetText(totalCoins.get(), Utils::FormatSpaceNumber(shown));
}

void WinGui::ShowInt() { interstitial::ResultDialogClosed(admobController.get()); }

void WinGui::OnClickRetryMission() {
    if (ManageMission* missions = Config::myMissionManager.get()) missions->onClickRetryMission();
}
