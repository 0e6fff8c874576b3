// Rank points: steps, what a win pays and a loss costs, at the edges of the
// ladder and with points a damaged profile may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/missions/dialogs/FixedDecimals.h"
#include "game/missions/dialogs/RankArithmetic.h"

namespace {

TEST(RankArithmetic, StepsAndPointsToTheNextStep) {
    const struct {
        int points, step, toNext;
    } cases[] = {
        {-1, -1, 1},        // no rank yet: one point to the first step
        {0, 0, 2000},       {1999, 0, 1},      {2000, 1, 2000},
        {22000, 11, 2000},  {23999, 11, 1},
        {30000, 11, 1},     // beyond the top, as a hand-edited profile may hold: the top
        {-20, -1, 1},       // below -1: no rank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rankmath::StepOf(c.points), c.step) << c.points;
        EXPECT_EQ(rankmath::PointsToNextStep(c.points), c.toNext) << c.points;
    }
}

TEST(RankArithmetic, AWinPaysItsRewardInRankPointsUpToTheTop) {
    const struct {
        int rank, earned;
        int before, after, stepBefore, stepAfter;
        bool newStep, top;
        int toNext;
    } cases[] = {
        {-1, 800, 0, 800, 0, 0, false, false, 1200},          // a first win starts the ladder at 0
        {1500, 900, 1500, 2400, 0, 1, true, false, 1600},
        {23500, 1000, 23500, 23999, 11, 11, false, true, 1},  // capped; no step above
        {1999, 1, 1999, 2000, 0, 1, true, false, 2000},
        {21500, 600, 21500, 22100, 10, 11, true, true, 1900},  // reaching the top step from below
        {50000, 100, 23999, 23999, 11, 11, false, true, 1},   // a saved value above the top
        {-50, 300, 0, 300, 0, 0, false, false, 1700},          // one below -1
        {100, 2147483647, 100, 23999, 0, 11, true, true, 1},  // no overflow on a huge reward
    };
    for (const auto& c : cases) {
        const rankmath::WinPayout p = rankmath::Win(c.rank, c.earned);
        EXPECT_EQ(p.earned, c.earned) << c.rank;
        EXPECT_EQ(p.pointsBefore, c.before) << c.rank;
        EXPECT_EQ(p.pointsAfter, c.after) << c.rank;
        EXPECT_EQ(p.stepBefore, c.stepBefore) << c.rank;
        EXPECT_EQ(p.stepAfter, c.stepAfter) << c.rank;
        EXPECT_EQ(p.newStep(), c.newStep) << c.rank;
        EXPECT_EQ(p.topReached(), c.top) << c.rank;
        EXPECT_EQ(p.pointsToNextStep(), c.toNext) << c.rank;
    }
}

TEST(RankArithmetic, ALossCostsSevenTenthsOfTheRewardDownToNoRank) {
    const struct {
        int rank, reward, lost, after;
    } cases[] = {
        {100, 900, 630, -1},       // floored at no rank
        {5000, 900, 630, 4370},
        {-1, 900, 630, -1},        // nothing left to lose
        {100, 5, 4, 96},           // 3.5 rounds up: 0.7 taken exactly
        {1000, 15, 11, 989},       // 10.5 rounds up
        {1000, 14, 10, 990},       // 9.8
        {3000, 0, 0, 3000},
        {99999, 100, 70, 23929},   // a saved value above the top is the top first
    };
    for (const auto& c : cases) {
        const rankmath::LossPenalty p = rankmath::Loss(c.rank, c.reward);
        EXPECT_EQ(p.lost, c.lost) << c.rank << " - " << c.reward;
        EXPECT_EQ(p.pointsAfter, c.after) << c.rank << " - " << c.reward;
    }
}

TEST(FixedDecimals, HalvesRoundAwayFromZeroAndZeroHasNoSign) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {12.25, 1, "12.3"}, {128.46, 1, "128.5"}, {0, 1, "0.0"},  {-0.04, 1, "0.0"},
        {-0.4, 0, "0"},     {2.5, 0, "3"},        {-2.5, 0, "-3"}, {209.2, 0, "209"},
        {0.5, 0, "1"},      {std::numeric_limits<double>::quiet_NaN(), 0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FixedDecimals(c.value, c.decimals), c.shown) << c.value;
}

}  // namespace
