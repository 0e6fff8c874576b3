#pragma once
// The win dialog: 1 s after the win it pays the reward in coins and rank
// points, saves them, animates the rank and counts the coins up, and may
// award one achievement, celebrated once the dialog closes. A dialog closed
// before its panel showed still pays that win, once.
#include <memory>
#include <string>

#include "engine/scene/Assets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/missions/dialogs/RankArithmetic.h"

class AdmobController;
class CanvasMission;
class ManageDialog;
namespace eng {
class AudioSource;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class WinGui : public eng::Behaviour {
public:
    static constexpr float kCountUpRate = 0.55f;  // of the gain per second

    eng::Ref<eng::AudioSource> audioWin, audioStar, audioCoins, audioRankUpEffect;
    eng::Ref<eng::ui::Text> txtType, txtEarn, txtNextRank, totalCoins;
    eng::Ref<eng::GameObject> animSameRank, animNewRank, animNewRankEffect;
    eng::Ref<eng::GameObject> goNextRank, goCongrats;
    eng::Ref<eng::ui::Image> imgYourRank, imgNewRank, imgPreviousRank, imgNextRank;
    eng::Ref<eng::GameObject> IASi6;
    eng::Ref<eng::ui::Image> i6Ads;
    int StepDrawCoins = 0;
    eng::Ref<AdmobController> admobController;
    int lastCoins = 0;
    float lastCoinsCount = 0;
    std::shared_ptr<eng::Prefab> AddCoinsObj;
    bool HaveToShowAchievement = false;
    bool dontShowInt = false;
    eng::Ref<ManageDialog> myDialogs;
    eng::Ref<CanvasMission> myOfferPanel;  // shows the coin balance while driving

    WinGui();
    void Awake() override;
    void Update() override;

    void showWin(bool yes);
    void ShowWinDialog();
    void ShowAddCoins();
    void LaunchCoinAnim();
    void ShowRank();
    void ShowNewRank();
    void ShowNewRankEffect();
    void ShowInt();
    void OnClickRetryMission();

    // Sets the first achievement of the table the balance has reached and
    // not yet earned (not flushed); true when one was earned.
    static bool CheckAchievements(int coins);

private:
    void applyPayout();
    void showPayout();
    bool payoutDue_ = false;     // this win has not paid yet
    rankmath::WinPayout payout_;  // what the last win paid
    std::string title_;           // of the mission it paid for
};
