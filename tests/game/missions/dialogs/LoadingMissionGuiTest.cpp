// The loading dialog: the briefing and refuel views, the waiting caption's
// dots, the go button after 3.8 s, and the audio it pauses and gives back.
#include "DialogFixture.h"

#include "engine/audio/AudioListener.h"
#include "game/core/ProfileKeys.h"

namespace dialog_test {
namespace {

using LoadingDialog = DialogScene;

TEST_F(LoadingDialog, TheCaptionsDotsGrowThenShrinkBack) {
    const struct {
        int type;
        const char* word;
    } views[] = {{0, "加载中"}, {1, "燃料"}};
    for (const auto& v : views) {
        // Both views run through the same dialog object, so the second pass also checks that
        // reopening starts the dots afresh.
        call->EarnCoin = 500;
        Config::currentRMISSION = call;
        loading->showLoadingMission(true, v.type);
        eng::ui::Text* caption = v.type == 0 ? loading->Loading.get() : loading->LoadingFUEL.get();
        // Every 0.2 s (four frames of 1/16 s): a new step of the dots.
        const char* dots[] = {"", ".", "..", "...", "..", ".", "", "."};
        for (const char* d : dots) {
            // Four frames last 0.25 s, a little over one step. The expected list moves on by one
            // each time, so the extra 0.05 s must not carry over; otherwise a step would be
            // skipped after about a second.
            frames(4);
            EXPECT_EQ(caption->text, std::string(v.word) + d) << v.type;
        }
        loading->showLoadingMission(false, v.type);
    }
}

TEST_F(LoadingDialog, TheGoButtonReplacesItsStandInAfterThreePointEightSeconds) {
    for (int type : {0, 1}) {
        Config::currentRMISSION = call;
        loading->showLoadingMission(true, type);
        eng::GameObject* go = type == 0 ? loading->BtGo.get() : loading->BtGoFUEL.get();
        eng::GameObject* waiting = type == 0 ? loading->BtLoading.get() : loading->BtLoadingFUEL.get();
        // Checked before a frame has run: opening the dialog must itself put the buttons in their
        // waiting state, even after an earlier view ended with go showing.
        EXPECT_FALSE(shown(go));
        EXPECT_TRUE(shown(waiting));
        frames(60);  // 3.75 s
        EXPECT_FALSE(shown(go)) << type;
        if (type == 1) {
            // The bar fills in step with the wait, so one frame before the end it stands at 3.75 /
            // 3.8, about 0.987.
            EXPECT_NEAR(loading->foregroundProgress->fillAmount, 3.75f / 3.8f, 1e-3f);
        }
        frames(1);  // 3.8125 s
        EXPECT_TRUE(shown(go)) << type;
        EXPECT_FALSE(shown(waiting)) << type;
        EXPECT_FALSE(loading->enabled()) << "the dialog stops counting";
        if (type == 1) {
            // At 3.8125 s the plain ratio would be about 1.003, so the bar has to stop at exactly
            // 1.
            EXPECT_FLOAT_EQ(loading->foregroundProgress->fillAmount, 1.f);
        }
        loading->showLoadingMission(false, type);
    }
}

TEST_F(LoadingDialog, InDeveloperModeTheGoButtonComesAtOnce) {
    dispatcher->IsDebug = true;
    Config::currentRMISSION = call;
    loading->showLoadingMission(true, 0);
    // One frame is still needed, because the wait is judged in the dialog's update and not on
    // opening.
    frames(1);
    EXPECT_TRUE(shown(loading->BtGo.get()));
}

TEST_F(LoadingDialog, TheBriefingShowsTheCallAndThePlayersRank) {
    Config::RANK = 7500;
    call->EarnCoin = 1200;
    Config::currentRMISSION = call;
    // The texts are filled in during this call, so they can be read without running a frame.
    loading->showLoadingMission(true, 0);
    EXPECT_TRUE(shown(loading->UILoadingMission.get()));
    EXPECT_FALSE(shown(loading->UIRefuel.get()));
    EXPECT_EQ(loading->NameMission->text, "银行抢劫案");
    EXPECT_EQ(loading->Message1->text, "市中心银行发生抢劫");
    EXPECT_EQ(loading->Message2->text, "不要让它逃走");
    EXPECT_EQ(loading->Objective->text, "拦截嫌疑车辆 - 不要让它逃走");
    EXPECT_EQ(loading->Reward->text, "1200");
    // Rank points select the picture by range: 7500 gives picture 4, while the lost dialog's tests
    // still get picture 3 at 4370.
    EXPECT_EQ(rankShown(loading->Rank.get()), 4);
}

TEST_F(LoadingDialog, TheRefuelScreenShowsTheDrivingTotals) {
    const struct {
        float km, maxSpeed;
        int stars;
        const char* kmText;
        const char* speedText;
        const char* starText;
    } cases[] = {
        {128.46f, 52.3f, 4, "总距离 : 128.5 km", "最大速度 : 209 km/h", "发现奖金 :4 / 10"},
        {0.f, 0.f, 0, "总距离 : 0.0 km", "最大速度 : 0 km/h", "发现奖金 :0 / 10"},
        {2.25f, 0.125f, 10, "总距离 : 2.3 km", "最大速度 : 1 km/h", "发现奖金 :10 / 10"},  // halves away from zero
        {0.f, -0.1f, 1, "总距离 : 0.0 km", "最大速度 : 0 km/h", "发现奖金 :1 / 10"},     // never "-0"
    };
    for (const auto& c : cases) {
        Config::DistanceKM = c.km;
        Config::MaxSpeed = c.maxSpeed;
        // The stars come from the saved profile, unlike the distance and speed, which are read
        // from the settings.
        profile::Set(profile::findStars, c.stars);
        loading->showLoadingMission(true, 1);
        EXPECT_TRUE(shown(loading->UIRefuel.get()));
        EXPECT_FALSE(shown(loading->UILoadingMission.get()));
        EXPECT_EQ(loading->KMtext->text, c.kmText);
        EXPECT_EQ(loading->Speedtext->text, c.speedText);
        EXPECT_EQ(loading->Startext->text, c.starText);
        loading->showLoadingMission(false, 1);
    }
}

TEST_F(LoadingDialog, OpeningPausesTheSoundClosingGivesItBackUnlessMuted) {
    for (bool muted : {false, true}) {
        Config::muteAll = muted;
        // Starts from the sound state that fits the mute setting, so the muted pass begins already
        // paused and must still be paused after closing.
        eng::AudioListener::setPause(muted);
        Config::currentRMISSION = call;
        loading->showLoadingMission(true, 0);
        EXPECT_TRUE(eng::AudioListener::isPaused());
        loading->showLoadingMission(false, 0);
        EXPECT_EQ(eng::AudioListener::isPaused(), muted);
    }
}

TEST_F(LoadingDialog, OpeningAsksTheNativeAdvertWhereTheRegionIsNotBlocked) {
    for (bool blocked : {false, true}) {
        // A new bridge for each pass starts the count at zero. The open region expects exactly one
        // advert after opening and closing, so closing must not ask for another. A lost mission
        // follows the opposite rule and asks where the region is blocked.
        CountingBridge bridge;
        bridge.blocked = blocked;
        Publisher::Connect(&bridge);
        Config::currentRMISSION = call;
        loading->showLoadingMission(true, 0);
        loading->showLoadingMission(false, 0);
        EXPECT_EQ(bridge.nativeAdverts, blocked ? 0 : 1);
        // The bridge goes out of scope at the end of this pass, so it is disconnected first.
        Publisher::Connect(nullptr);
    }
}

}  // namespace
}  // namespace dialog_test
