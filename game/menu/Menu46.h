#pragma once
// The main menu: one screen at a time (main, options, about, story-mode
// teaser, a short advert screen, loading), the player's totals and rank
// badge, the two options, the statistics request (once per process), and
// the way to the city behind a loading screen whose Go button shows once
// the city is built and at least 3.8 s have passed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/io/Http.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/retained/Toggle.h"
#include "game/core/Texts.h"

class AdmobController;

class Menu46 : public eng::Behaviour {
public:
    // --- screens and panels ------------------------------------------------------
    eng::Ref<eng::GameObject> uiMenu, uiOption, uiAbout, uiLoading, uiAds, uiStoryMode;
    eng::Ref<eng::GameObject> uiPub, uiPubIas, uiPubQuit, uiPubQuitYN, uiPubQuitYNR;
    eng::Ref<eng::ui::Image> background;
    std::shared_ptr<eng::ui::Sprite> background1, background2;
    eng::Ref<eng::ui::Image> Rank;
    // The rank badge picture of a picture number (0 no rank yet, then one per
    // rank step, RankBadge); asked for the one shown, so the others are never made.
    std::function<std::shared_ptr<eng::ui::Sprite>(int)> rankPicture;
    eng::Ref<eng::ui::Toggle> optSound, optLefthand;
    eng::Ref<eng::ui::Text> Loading;
    eng::Ref<eng::ui::Text> KMtext, Speedtext, Startext, StarNbLabel;
    eng::Ref<eng::GameObject> BtGo, BtLoading, BtHome, BtPleasewait;
    eng::Ref<eng::GameObject> IASi6;
    float AdSizeI6 = 0;
    eng::Ref<eng::GameObject> my3DModel;
    eng::Ref<eng::AudioSource> audioClic;
    eng::Ref<eng::GameObject> FPS;

    // --- state ---------------------------------------------------------------------
    std::string StepDraw;
    // The background load of the city, shared by every menu of the process.
    static inline std::shared_ptr<eng::AsyncOperation> loadingLevel;
    int StepLoading = 0;
    float countWait2Sec = 0, countLoadingLabel = 0;
    int StepLoadingLabel = 0;
    eng::Ref<AdmobController> admobController;
    bool showAdmobNow = false;
    bool showRate = false;
    bool HaveToRefreshAdsBackscreen = false;
    // Work the city needs before its scene can be built (data made on a
    // worker): started by play and asked each frame of the loading screen,
    // true once done; the background load begins then. Unset: at once.
    std::function<bool()> prepareCity;
    // A language change rebuilds the menu; the new one opens on the options screen.
    static inline bool reopenOptions = false;

    // StepLoading codes; Launching follows Go, when the city is on its way in.
    static constexpr int kLoadingNone = 0, kLoadingBusy = 1, kLoadingReady = 2, kLoadingLaunching = 3;
    static constexpr float kMinLoadingSeconds = 3.8f;
    static constexpr float kLoadingLabelSeconds = 0.2f;
    static constexpr float kAdsScreenSeconds = 1.5f;
    // Statistics request kinds.
    static constexpr int kStatVisit = 0, kStatFirstLaunch = 1;

    Menu46();
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // --- bound to the scene's buttons and toggles ----------------------------------
    void onClickLoading();
    void onClickPlay();
    void onClickPlayAbort();
    void onClickGarage();
    void onClickOption();
    void onClickAbout();
    void onClickPub();
    void onClickStoryMode();
    void onClickStoryLink();
    void onClickFB();
    void onClickBack();
    void onClickQuitYes();
    void onClickQuitNo();
    void onClickQuitRate();
    void onClickOptionSound();
    void onClickOptionLefthand();
    void onClickOptionChinese();
    void onClickOptionEnglish();
    void SelectUi(std::string_view ui);
    void SelectUiMenu();
    void okGetPubImage() {}
    void SetNotification() {}

    // --- texts of the totals ---------------------------------------------------------
    static std::string DistanceText(float km);
    static std::string TopSpeedText(float metresPerSecond, float speedAdjust);
    static std::string FoundCoinsText(int found);
    // The loading label for a phase of its animation; empty leaves it as it is.
    static std::string LoadingLabelText(int phase);
    // The music position to resume at: within the clip, whatever the other scene left.
    static float MusicResumeTime(float audioTime, float clipLength);

private:
    void SendStat();
    eng::Routine WaitForGetRequest(std::shared_ptr<eng::HttpRequest> www, int type);
    void setRateAndTabStar();
    void showAdmob();
    void hideAdmob();
    void click();
    void showTotals();
    void showRankBadge();
    void sizeAdvertTile();
    void updateLoading();
    void startCityLoadWhenPrepared();
    void stopMusicKeepingPosition();
    void startMusic();
    void chooseLanguage(texts::Language language);
    bool cityLoadWaiting_ = false;  // play was pressed; the city's data are still being made
    bool musicWaiting_ = false;     // the music clip is still being made
    eng::AudioSource* music() const;
};
