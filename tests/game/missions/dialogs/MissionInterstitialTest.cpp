// When the result and refuel dialogs show an interstitial: the shared counter
// of closings, a due advert that has not loaded, a period of zero, no hooks.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/missions/dialogs/MissionInterstitial.h"

namespace dialog_test {
namespace {

TEST(MissionInterstitial, ResultDialogsCountTheirClosingsByThePeriod) {
    AdmobController hooks;  // nothing ever loads
    const struct {
        int period, before, after;
    } cases[] = {
        {2, 0, 0},  // the first closing is due, none loaded: asked for, the counter waits
        {2, 1, 2},  // not due: counted
        {2, 2, 2},  // due again, still none
        {3, 1, 2},
        {1, 5, 5},  // every closing is due
        {0, 0, 0},  // no period: only a counter of 0 is due (never divided by zero)
        {0, 4, 5},
    };
    for (const auto& c : cases) {
        Config::PubHz = c.period;
        Config::nbMissionJouer = c.before;
        interstitial::ResultDialogClosed(&hooks);
        EXPECT_EQ(Config::nbMissionJouer, c.after) << c.period << "/" << c.before;
    }
    Config::ResetToInitialValues();
}

TEST(MissionInterstitial, TheRefuelScreenHasItsOwnCounterEverySecondOne) {
    AdmobController hooks;
    for (const auto& [before, after] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 2}, std::pair{-1, 0}}) {
        Config::nbMissionRefuel = before;
        interstitial::RefuelDialogClosed(&hooks);
        EXPECT_EQ(Config::nbMissionRefuel, after) << before;
    }
    Config::ResetToInitialValues();
}

TEST(MissionInterstitial, WithoutHooksNothingIsCounted) {
    Config::nbMissionJouer = 1;
    Config::nbMissionRefuel = 1;
    interstitial::ResultDialogClosed(nullptr);
    interstitial::RefuelDialogClosed(nullptr);
    EXPECT_EQ(Config::nbMissionJouer, 1);
    EXPECT_EQ(Config::nbMissionRefuel, 1);
    Config::ResetToInitialValues();
}

using ClosingDialogs = DialogScene;

TEST_F(ClosingDialogs, TheLostDialogCountsItsClosingUnlessItIsRetried) {
    const struct {
        void (ManageMission::*way)();
        bool retried;
        int after;
    } cases[] = {
        {&ManageMission::onClickLostEndAbort, false, 2},
        {nullptr, true, 1},  // the dialog's own retry button
    };
    for (const auto& c : cases) {
        Config::nbMissionJouer = 1;
        runningMission(100);
        missions->LostMission();
        seconds(1.1f);
        if (c.retried)
            lost->OnClickRetryMission();
        else
            (lifecycle().*c.way)();
        EXPECT_EQ(Config::nbMissionJouer, c.after) << c.retried;
        EXPECT_FALSE(lost->dontShowInt) << "the skip lasts one closing";
        if (c.retried) missions->onClickAbortMission();
    }
}

}  // namespace
}  // namespace dialog_test
