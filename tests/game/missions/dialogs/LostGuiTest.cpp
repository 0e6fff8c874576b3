// The lost dialog: the rank penalty taken at the loss itself, the reason
// shown, the audio given back on the way out, and the interstitial it skips
// on a retry.
#include "DialogFixture.h"

#include "engine/audio/AudioListener.h"

namespace dialog_test {
namespace {

using LostDialog = DialogScene;

TEST_F(LostDialog, AMissionLostCostsRankPointsAFreeDriveLostCostsNothing) {
    const struct {
        int rank, reward, missionStep;
        int rankAfter;
        const char* shown;
        int picture;
    } cases[] = {
        {100, 900, Config::mstepInGame, -1, "-630", 0},  // floored at no rank, the no-rank picture
        {5000, 900, Config::mstepInGame, 4370, "-630", 3},
        {4200, 900, Config::mstepNone, 4200, "", 3},    // fell into the water while free driving
    };
    for (const auto& c : cases) {
        Config::RANK = c.rank;
        Config::COINS = 777;
        runningMission(c.reward);
        Config::MissionStep = c.missionStep;
        const int savedBefore = onDisk("rank", -99);
        missions->LostMission();
        seconds(1.1f);
        ASSERT_TRUE(shown(lost)) << c.rank;
        EXPECT_EQ(Config::RANK, c.rankAfter) << c.rank;
        EXPECT_EQ(onDisk("rank", -99), c.missionStep == Config::mstepNone ? savedBefore : c.rankAfter) << c.rank;
        EXPECT_EQ(Config::COINS, 777) << "coins are never taken";
        EXPECT_EQ(lost->textLostPoint->text, c.shown) << c.rank;
        EXPECT_EQ(rankShown(lost->imgYourRank.get()), c.picture) << c.rank;
        missions->onClickLostEndAbort();
        frames(2);
    }
}

TEST_F(LostDialog, ThePenaltyIsTakenAtTheLossEvenWhenThePlayerLeavesAtOnce) {
    Config::RANK = 5000;
    runningMission(900);
    missions->LostMission();
    EXPECT_EQ(Config::RANK, 4370);
    EXPECT_EQ(onDisk("rank", -99), 4370);
    // The back key in the lost dialog leaves for the menu within the second.
    Config::MissionStep = Config::mstepNone;
    seconds(1.5f);
    EXPECT_EQ(Config::RANK, 4370) << "taken once";
    EXPECT_EQ(lost->textLostPoint->text, "-630");
}

TEST_F(LostDialog, TheReasonIsShownOnceAndKeptWhenNoneIsGiven) {
    runningMission(100);
    Config::failedExplication = "嫌疑人逃脱了";
    missions->LostMission();
    seconds(1.1f);
    EXPECT_EQ(lost->textFailedExplication->text, "嫌疑人逃脱了");
    EXPECT_TRUE(Config::failedExplication.empty());
    missions->onClickLostEndAbort();
    runningMission(100);
    missions->LostMission();
    seconds(1.1f);
    EXPECT_EQ(lost->textFailedExplication->text, "嫌疑人逃脱了");
}

TEST_F(LostDialog, LeavingTheDialogGivesTheSoundBackUnlessMuted) {
    const struct {
        bool muted;
        void (ManageMission::*way)();
    } cases[] = {
        {false, &ManageMission::onClickLostEndAbort},
        {true, &ManageMission::onClickLostEndAbort},
        {false, &ManageMission::onClickLostEndRetry},
    };
    for (const auto& c : cases) {
        Config::muteAll = c.muted;
        runningMission(100);
        missions->LostMission();
        seconds(1.1f);
        pause->askForPause();  // over a lost dialog the pause only silences the game
        ASSERT_TRUE(eng::AudioListener::isPaused());
        (lifecycle().*c.way)();
        if (c.way == &ManageMission::onClickLostEndAbort) {
            EXPECT_EQ(eng::AudioListener::isPaused(), c.muted) << c.muted;
        }
        missions->onClickAbortMission();  // out of a retried mission's loading dialog
        EXPECT_EQ(eng::AudioListener::isPaused(), c.muted) << c.muted;
        frames(2);
    }
}

TEST_F(LostDialog, ADialogClosedBeforeItShowsDoesNotOpenLater) {
    runningMission(100);
    missions->LostMission();
    seconds(0.5f);
    missions->onClickLostEndAbort();
    seconds(1.f);
    EXPECT_FALSE(shown(lost));
    EXPECT_FALSE(shown(canvas));
}

TEST_F(LostDialog, TheLossOpensTheNativeAdvertOnlyWhereTheRegionIsBlocked) {
    for (bool blocked : {false, true}) {
        CountingBridge bridge;
        bridge.blocked = blocked;
        Publisher::Connect(&bridge);
        runningMission(100);
        missions->LostMission();
        EXPECT_EQ(bridge.nativeAdverts, blocked ? 1 : 0);
        missions->onClickLostEndAbort();
        Publisher::Connect(nullptr);
    }
}

}  // namespace
}  // namespace dialog_test
