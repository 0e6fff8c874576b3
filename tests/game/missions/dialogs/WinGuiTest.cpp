// The win dialog: what it pays and shows at the ladder's edges, that it pays
// once even when closed before its panel shows, the coin count-up and the
// achievements it awards.
#include "DialogFixture.h"

#include "game/core/ProfileKeys.h"

namespace dialog_test {
namespace {

class WinDialog : public DialogScene {
public:
    // Sets the balances first, then runs and wins a mission worth the reward. Nothing is paid on
    // return: the payment comes when the panel shows, about a second later, or when the dialog is
    // closed before that.
    void winWith(int rank, int coins, int reward) {
        Config::RANK = rank;
        Config::COINS = coins;
        runningMission(reward);
        missions->WinMission();  // opens the dialog: showWin(true)
    }
};

TEST_F(WinDialog, PaysAndShowsTheRankProgressOneSecondAfterTheWin) {
    // A picture index is the rank step plus one, with 2000 points to a step. For 1500 + 900 = 2400
    // the step goes from 0 to 1, so the pictures go from 1 to 2, the next is 3 and 4000 - 2400 =
    // 1600 points are missing. At the top 23500 + 1000 is capped at 23999, and the congratulations
    // replace the next rank.
    const struct {
        int rank, reward;
        int rankAfter;
        const char* earned;
        int yourRank, newRank;  // picture indices
        bool nextShown;
        const char* toNext;
        int previous, next;
    } cases[] = {
        {-1, 800, 800, "+800", 1, 1, true, "1200", 1, 2},
        {1500, 900, 2400, "+900", 1, 2, true, "1600", 2, 3},
        {23500, 1000, 23999, "+1 000", 12, 12, false, "", -1, -1},
    };
    for (const auto& c : cases) {
        winWith(c.rank, 5000, c.reward);
        seconds(0.5f);
        EXPECT_EQ(Config::RANK, c.rank) << "nothing is paid before the panel shows";
        EXPECT_FALSE(shown(win)) << c.rank;
        // 0.5 + 0.6 = 1.1 seconds, just past the moment the panel shows.
        seconds(0.6f);
        ASSERT_TRUE(shown(win)) << c.rank;
        EXPECT_EQ(Config::RANK, c.rankAfter) << c.rank;
        // Coins have no cap here: the last row gains the full 1000 coins but only 499 rank points.
        EXPECT_EQ(Config::COINS, 5000 + c.reward) << c.rank;
        EXPECT_EQ(onDisk("rank", -99), c.rankAfter) << c.rank;
        EXPECT_EQ(onDisk("coins", -99), 5000 + c.reward) << c.rank;
        EXPECT_EQ(win->txtType->text, "银行抢劫案");
        EXPECT_EQ(win->txtEarn->text, c.earned);
        EXPECT_EQ(rankShown(win->imgYourRank.get()), c.yourRank) << c.rank;
        EXPECT_EQ(rankShown(win->imgNewRank.get()), c.newRank) << c.rank;
        EXPECT_EQ(shown(win->goNextRank.get()), c.nextShown) << c.rank;
        EXPECT_EQ(shown(win->goCongrats.get()), !c.nextShown) << c.rank;
        if (c.nextShown) {
            EXPECT_EQ(win->txtNextRank->text, c.toNext) << c.rank;
            EXPECT_EQ(rankShown(win->imgPreviousRank.get()), c.previous) << c.rank;
            EXPECT_EQ(rankShown(win->imgNextRank.get()), c.next) << c.rank;
        }
        missions->onClickWinEndMission();
        frames(2);
    }
}

TEST_F(WinDialog, TheSameRankBouncesANewRankGrowsInWithItsBurst) {
    // From -1 the first win starts at 0 and ends at 800, still step 0, so the badge is kept. 1500
    // + 900 = 2400 crosses 2000 and replaces it.
    const struct {
        int rank, reward;
        bool newRank;
    } cases[] = {{-1, 800, false}, {1500, 900, true}};
    for (const auto& c : cases) {
        winWith(c.rank, 0, c.reward);
        seconds(1.1f);
        // The kept badge is on screen at once only when it is being replaced.
        EXPECT_EQ(shown(win->animSameRank.get()), c.newRank) << c.rank;
        if (c.newRank) {
            EXPECT_FALSE(win->animSameRank->GetComponent<UiPop>()->enabled()) << "held on its first frame";
        }
        // The animation is sampled at 1.1, 1.6 and 2.1 seconds after the win: first the old badge,
        // then the bounce or the new badge, last the burst.
        seconds(0.5f);
        EXPECT_TRUE(shown(win->animSameRank.get())) << c.rank;
        EXPECT_EQ(win->animSameRank->GetComponent<UiPop>()->enabled(), !c.newRank) << c.rank;
        EXPECT_EQ(shown(win->animNewRank.get()), c.newRank) << c.rank;
        seconds(0.5f);
        EXPECT_EQ(shown(win->animNewRankEffect.get()), c.newRank) << c.rank;
        missions->onClickWinEndMission();
        // Closing has to hide the new badge and its burst, or the next win would open with them
        // already on screen.
        EXPECT_FALSE(shown(win->animNewRank.get()));
        EXPECT_FALSE(shown(win->animNewRankEffect.get()));
        frames(2);
    }
}

TEST_F(WinDialog, TheBackKeyInTheFirstSecondStillPaysTheWinOnce) {
    winWith(1500, 3000, 900);
    seconds(0.5f);
    missions->onClickWinEndMission();  // what the back key does in the win dialog
    // Checked with no time passing after the close, so the closing call itself must pay.
    EXPECT_EQ(Config::RANK, 2400);
    EXPECT_EQ(Config::COINS, 3900);
    EXPECT_EQ(onDisk("coins", -99), 3900);
    // Runs well past the one-second mark at which the panel would have shown and paid.
    seconds(3.f);
    EXPECT_EQ(Config::COINS, 3900) << "paid once, never again by a late dialog";
    EXPECT_FALSE(shown(win)) << "a closed dialog does not come back";
    EXPECT_FALSE(shown(canvas));
}

TEST_F(WinDialog, EachWinPaysOnceWhateverTheWayOut) {
    winWith(0, 0, 500);
    seconds(1.1f);
    missions->onClickWinEndMission();
    // Starts from the balances the first win left. Both panels have shown and paid before they are
    // closed, so a second payment on either way out would push the totals above 500 + 500 = 1000.
    winWith(Config::RANK, Config::COINS, 500);
    seconds(1.1f);
    missions->onClickRetryMission();  // the retry button leaves through the same door
    EXPECT_EQ(Config::COINS, 1000);
    EXPECT_EQ(Config::RANK, 1000);
}

TEST_F(WinDialog, CoinsCountUpFromTheOldBalanceToTheNewOne) {
    winWith(0, 12500, 900);
    seconds(1.1f);
    // The coins are already paid into Config::COINS by now; only the text lags behind.
    EXPECT_EQ(win->totalCoins->text, "12 500") << "the old balance until the count starts";
    seconds(1.5f);
    EXPECT_EQ(win->StepDrawCoins, 1);
    seconds(0.9f);  // halfway through the 1.8 s count
    const std::string midway = win->totalCoins->text;
    // The text need only differ from both end balances, so the test does not depend on which frame
    // is read.
    EXPECT_NE(midway, "12 500");
    EXPECT_NE(midway, "13 400");
    // 0.9 + 1.2 = 2.1 seconds since the count was seen running, more than its 1.8 seconds, so it
    // must have stopped on the exact new balance.
    seconds(1.2f);
    EXPECT_EQ(win->totalCoins->text, "13 400");
    EXPECT_EQ(win->StepDrawCoins, 0);
}

TEST_F(WinDialog, AtMostOneAchievementPerWinTheFirstReachedNotYetEarned) {
    // The balance after the payment is what counts: 0 + 5000 passes 1 500 and 4 000 yet sets only
    // the first, and 5000 + 100 with the first already set gives the second.
    const struct {
        int coins, reward;
        int earnedBefore;  // achiev1 .. achievN already set
        int expected;      // the one set now, 0 for none
    } cases[] = {
        {0, 5000, 0, 1},    // past two thresholds: only the first
        {5000, 100, 1, 2},  // the next win, still past 4 000: the second
        {0, 1400, 0, 0},    // below the first threshold
        {1400, 100, 0, 1},  // exactly 1 500
        {20000, 100, 5, 0}, // all earned
        {900, 100, 3, 0},   // earlier balances do not count
    };
    for (const auto& c : cases) {
        // All five flags are rewritten for each row, because a win saves its achievement in the
        // profile and the next row would inherit it.
        for (int n = 1; n <= 5; ++n) profile::Set(profile::achievement(n), n <= c.earnedBefore ? 1 : 0);
        winWith(0, c.coins, c.reward);
        seconds(1.1f);
        // All five are read back, so a second achievement given by the same win, or an earlier one
        // lost, would show.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(profile::Get(profile::achievement(n)), n <= c.earnedBefore || n == c.expected ? 1 : 0)
                << c.coins << "+" << c.reward << " achiev" << n;
        EXPECT_EQ(win->HaveToShowAchievement, c.expected != 0) << c.coins << "+" << c.reward;
        missions->onClickWinEndMission();
        frames(1);
    }
}

class Celebration : public WinDialog {
public:
    Celebration() {
        eng::Assets::registerPrefab("Achievement", [this] {
            ++celebrations;
            return GameObject::Create("Celebration");
        });
    }
    // The factory holds this fixture's pointer, so it must be unregistered before the fixture is
    // gone.
    ~Celebration() override { eng::Assets::clearAll(); }
    int celebrations = 0;
};

TEST_F(Celebration, AnAchievementIsCelebratedOnceThreeSecondsAfterTheDialogCloses) {
    winWith(0, 1000, 600);
    seconds(1.1f);
    missions->onClickWinEndMission();
    // 2.9 and then 3.1 seconds after the close lie on either side of the three-second delay, which
    // runs from the closing and not from the win.
    seconds(2.9f);
    EXPECT_EQ(celebrations, 0);
    seconds(0.2f);
    EXPECT_EQ(celebrations, 1);
    EXPECT_TRUE(dialogs->activeAchievement);
    // Ends the celebration, so activeAchievement being false at the end says that no new one
    // began.
    dialogs->hideAchievment();
    // The next win earns nothing new: no celebration again.
    winWith(Config::RANK, Config::COINS, 100);
    // 1600 + 100 = 1700 is still past the first threshold of 1 500, but that achievement is
    // already set and 4 000 is not reached.
    seconds(1.1f);
    missions->onClickWinEndMission();
    seconds(4.f);
    EXPECT_EQ(celebrations, 1);
    EXPECT_FALSE(dialogs->activeAchievement);
}

TEST_F(Celebration, AnAchievementEarnedByAWinClosedEarlyIsCelebratedToo) {
    winWith(0, 1000, 600);
    seconds(0.3f);
    missions->onClickWinEndMission();
    // The early close awards the achievement together with the payment: 1000 + 600 = 1600 passes 1
    // 500 although the panel never showed.
    EXPECT_EQ(profile::Get(profile::achievement(1)), 1);
    seconds(3.1f);
    EXPECT_EQ(celebrations, 1);
}

TEST_F(WinDialog, WithoutTheCelebrationAssetTheCameraIsNotHeld) {
    // This fixture registers no "Achievement" prefab, so there is nothing to create. The flag must
    // stay false, since no celebration would be there to end it.
    dialogs->ShowAchievmentNow();
    EXPECT_FALSE(dialogs->activeAchievement);
}

}  // namespace
}  // namespace dialog_test
