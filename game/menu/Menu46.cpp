/*
 * Runs the main menu's screens, totals, music and loading progress. SelectUi switches screens and
 * records the current one in StepDraw, while StepLoading tracks the way to the city; Update reads
 * both to decide what the back key does. Awake fills in the totals and toggles, then Start either
 * goes straight to loading or opens a normal screen. During loading, updateLoading runs each frame
 * until the city is built and the minimum wait is over, then swaps the loading indicator for Go.
 */
#include "game/menu/Menu46.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/ads/AdmobController.h"
#include "game/ads/IAS_Manager.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"
#include "game/core/Utils.h"
#include "game/menu/RankBadge.h"

namespace {
void setShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* g = object.get()) g->SetActive(shown);
}
}  // namespace

// The Ads screen returns to the main one through Invoke, which needs this name registered.
Menu46::Menu46() { registerInvocable("SelectUiMenu", &Menu46::SelectUiMenu); }

// --- texts ---------------------------------------------------------------------------

std::string Menu46::DistanceText(float km) {
    char s[48];
    std::snprintf(s, sizeof s, "%.1f", double(km));
    return texts::Format(TextId::TotalDistance, {s});
}

// The factor converts the stored speed for display: 50 with a factor of 3.6 is shown as 180,
// without decimals.
std::string Menu46::TopSpeedText(float metresPerSecond, float speedAdjust) {
    char s[48];
    std::snprintf(s, sizeof s, "%.0f", double(metresPerSecond * speedAdjust));
    return texts::Format(TextId::TopSpeed, {s});
}

std::string Menu46::FoundCoinsText(int found) { return texts::Format(TextId::CoinsFound, {std::to_string(found)}); }

// Phases 1 to 5 give one, two, three, two and one dots. Phase 0 gives an empty string, which
// updateLoading skips, so the single dot stays for one more phase.
std::string Menu46::LoadingLabelText(int phase) {
    switch (phase) {
        case 1: case 5: return std::string(tr(TextId::Loading)) + ".";
        case 2: case 4: return std::string(tr(TextId::Loading)) + "..";
        case 3: return std::string(tr(TextId::Loading)) + "...";
        default: return {};
    }
}

// The negated comparison also rejects a NaN length. A saved time of 130 s in a 60 s clip resumes
// at 10 s; an unusable time or length starts from 0.
float Menu46::MusicResumeTime(float audioTime, float clipLength) {
    // The garage's music may have run past the end of this clip.
    if (!(clipLength > 0.f) || !std::isfinite(audioTime) || audioTime < 0.f) return 0.f;
    return std::fmod(audioTime, clipLength);
}

// --- creation ------------------------------------------------------------------------

void Menu46::showTotals() {
    if (auto* t = KMtext.get()) t->text = DistanceText(Config::DistanceKM);
    if (auto* t = Speedtext.get()) t->text = TopSpeedText(Config::MaxSpeed, Config::SpeedAdjust);
    if (auto* t = Startext.get()) t->text = FoundCoinsText(profile::Get(profile::findStars));
    if (auto* t = StarNbLabel.get()) t->text = Utils::FormatSpaceNumber(static_cast<long long>(Config::COINS));
}

void Menu46::showRankBadge() {
    eng::ui::Image* badge = Rank.get();
    // The provider is optional, and is asked only for the picture of the current rank.
    if (!badge || !rankPicture) return;
    // Without its picture the badge keeps what the scene gave it.
    if (auto sprite = rankPicture(RankBadge::PictureNumber(Config::RANK))) badge->sprite = std::move(sprite);
}

void Menu46::Awake() {
    setShown(FPS, Config::DEBUG);
    showAdmobNow = false;
    StepLoading = kLoadingNone;
    showTotals();
    showRankBadge();
    // Without notifying: the handlers would only write the same values back.
    if (auto* t = optLefthand.get()) t->SetIsOnWithoutNotify(Config::leftHand);
    if (auto* t = optSound.get()) t->SetIsOnWithoutNotify(Config::muteAll);
}

void Menu46::sizeAdvertTile() {
    // With a WidthRatio of 2 the tile is 350 pixels wide and 560 high; on a canvas scaled by 2
    // that becomes a sizeDelta of 175 by 280.
    AdSizeI6 = Config::WidthRatio * 175.f;
    eng::GameObject* tile = IASi6.get();
    auto* rect = tile ? tile->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // The size is in screen pixels; the canvas may be scaled.
    const eng::ui::Canvas* canvas = rect->rootCanvas();
    const float scale = canvas ? canvas->effectiveScaleFactor() : 1.f;
    rect->sizeDelta = eng::Vec2(AdSizeI6, AdSizeI6 * 1.6f) / scale;
    rect->anchoredPosition = {0, 0};
}

void Menu46::Start() {
    admobController = partner::FindOptional<AdmobController>("Admob");
    if (!Config::muteAll) eng::AudioListener::setPause(false);
    audioClic = partner::FindOptional<eng::AudioSource>("ClicButton");

    if (Config::DirectStartGame) {
        // Cleared before loading starts, so the request counts once and the next menu opens
        // normally. The return skips the tile, the statistics and the first screen, none of which
        // this path sets up.
        Config::DirectStartGame = false;
        onClickLoading();
        return;
    }
    sizeAdvertTile();
    if (!Config::StatOnce) {
        Config::StatOnce = true;
        SendStat();
    }
    // reopenOptions is static and so survives the scene reload after a language change; it is
    // cleared once used.
    SelectUi(reopenOptions ? "Option" : "Menu");
    reopenOptions = false;
    setRateAndTabStar();
}

eng::AudioSource* Menu46::music() const { return GetComponent<eng::AudioSource>(); }

void Menu46::OnEnable() { startMusic(); }

// Called from OnEnable, and again from Update for as long as musicWaiting_ is set. Each call works
// the flag out afresh, so the retries end when the clip is ready.
void Menu46::startMusic() {
    eng::AudioSource* m = music();
    if (!m) return;
    // Music still being made on a worker starts on the first frame it is
    // ready: playing it now would hold this frame until then.
    musicWaiting_ = m->clip && !m->clip->ready();
    if (musicWaiting_) return;
    // The position is restored even when music is muted; only playback is held back. Without a
    // clip the length counts as 0 and the position is 0.
    m->setTime(MusicResumeTime(Config::AudioTime, m->clip ? m->clip->length() : 0.f));
    if (!m->isPlaying() && !Config::muteMusic) m->Play();
}

// --- screens -------------------------------------------------------------------------

void Menu46::SelectUi(std::string_view ui) {
    // Everything is hidden first, so each branch below only turns on what its own screen needs,
    // and a name without a branch leaves these objects hidden.
    for (const auto* screen : {&uiMenu, &uiOption, &uiAbout, &uiPub, &uiLoading, &uiAds, &uiStoryMode, &IASi6, &my3DModel})
        setShown(*screen, false);
    auto backdrop = [this](const std::shared_ptr<eng::ui::Sprite>& picture) {
        if (auto* b = background.get()) b->sprite = picture;
    };
    if (ui == "Menu") {
        setShown(uiMenu, true);
        setShown(IASi6, true);
        // The model appears only once the profile records the privacy panel as accepted.
        if (profile::Get(profile::privacyPanelOk) == 1) setShown(my3DModel, true);
        backdrop(background1);
        // Set by the Pub and Quit screens, so the banners are refreshed once, on the next return
        // to the main screen.
        if (HaveToRefreshAdsBackscreen) {
            IAS_Manager::RefreshBanners(0, 1, false, nullptr);
            HaveToRefreshAdsBackscreen = false;
        }
    } else if (ui == "About" || ui == "Option" || ui == "Loading") {
        setShown(ui == "About" ? uiAbout : ui == "Option" ? uiOption : uiLoading, true);
        backdrop(background2);
    } else if (ui == "StoryMode") {
        setShown(uiStoryMode, true);
        backdrop(background1);
    } else if (ui == "Ads") {
        setShown(uiAds, true);
        backdrop(background1);
        Invoke("SelectUiMenu", kAdsScreenSeconds);
    } else if (ui == "Pub" || ui == "Quit") {
        backdrop(background2);
        HaveToRefreshAdsBackscreen = true;
        setShown(uiPubIas, false);
        setShown(uiPubQuit, false);
        if (ui == "Quit") {
            setShown(uiPubQuitYN, false);
            setShown(uiPubQuitYNR, false);
        }
    } else if (ui == "None") {
        backdrop(background1);
    }
    // Update compares this name for the back key, and OnApplicationFocus uses it to leave the Ads
    // screen early.
    StepDraw = std::string(ui);
}

void Menu46::SelectUiMenu() { SelectUi("Menu"); }

// --- every frame -----------------------------------------------------------------------

void Menu46::Update() {
    if (musicWaiting_) startMusic();
    if (eng::Input::backKeyDown()) {
        // While loading, StepDraw is "Loading", so the key falls through to the StepLoading tests:
        // ignored after Go, otherwise an abort that reloads the menu. On other screens it returns
        // to the main one.
        if (StepDraw == "Menu" || StepDraw == "Ads") {
            click();
            SelectUi("Quit");
        } else if (StepLoading == kLoadingLaunching) {
            // The city is replacing the menu: going back now would load the menu over it.
        } else if (StepLoading != kLoadingNone) {
            hideAdmob();
            onClickPlayAbort();
        } else {
            click();
            SelectUi("Menu");
        }
    }
    if (StepLoading == kLoadingBusy) updateLoading();
}

void Menu46::updateLoading() {
    // onClickLoading only raises this flag; the advert is requested here, on the first update of
    // the loading screen, and once per loading.
    if (showAdmobNow) {
        showAdmob();
        showAdmobNow = false;
    }
    // Runs before the timer advances, so it judges the minimum wait by the time counted up to the
    // previous frame. Once the load has begun it returns at once.
    startCityLoadWhenPrepared();
    const float dt = eng::Time::deltaTime();
    countWait2Sec += dt;
    countLoadingLabel += dt;
    if (countLoadingLabel > kLoadingLabelSeconds) {
        countLoadingLabel = 0;
        if (const std::string label = LoadingLabelText(StepLoadingLabel); !label.empty())
            if (auto* t = Loading.get()) t->text = std::string(label);
        // Six phases, 0 to 5, of a little over 0.2 s each make one cycle of about 1.2 s.
        StepLoadingLabel = StepLoadingLabel >= 5 ? 0 : StepLoadingLabel + 1;
    }
    // Above 0.8: built and waiting for Go.
    if (countWait2Sec > kMinLoadingSeconds && loadingLevel && loadingLevel->progress > 0.8f) {
        // Leaving the busy state stops further calls of this method, so the swap to Go happens
        // once. onClickPlay accepts a press only in the ready state.
        StepLoading = kLoadingReady;
        setShown(BtGo, true);
        setShown(BtLoading, false);
        countWait2Sec = 0;
    }
}

void Menu46::click() {
    if (eng::AudioSource* c = audioClic.get()) c->Play();
}

void Menu46::showAdmob() {
    // No new advert is requested while the controller reports a mini one.
    if (AdmobController* ads = admobController.get())
        if (!ads->isAdMini()) ads->showAd();
}

void Menu46::hideAdmob() {
    if (AdmobController* ads = admobController.get()) ads->hideAd();
}
