// The --stats figures: periods of frames, the line they print, the option.
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/FrameStats.h"

namespace {

TEST(FrameStatsWindow, AveragesEachPeriodFromItsFirstFrameEnd) {
    FrameStatsWindow w(1.0);
    FrameStatsFigures f;
    // The scene build before the first frame end is not a frame: its allocations do not count.
    EXPECT_FALSE(w.frameEnded(0.5, 100000, f));
    long allocations = 100000;
    double t = 0.5;
    for (int i = 0; i < 49; ++i) EXPECT_FALSE(w.frameEnded(t += 0.02, allocations += 2, f));
    ASSERT_TRUE(w.frameEnded(t += 0.02, allocations += 2, f));  // 50 frames in 1 s
    EXPECT_NEAR(f.msPerFrame, 20.0, 1e-6);
    EXPECT_NEAR(f.fps, 50.0, 1e-6);
    EXPECT_NEAR(f.allocationsPerFrame, 2.0, 1e-9);
    // The next period starts where this one ended; what the caller did in between is left out.
    w.rebase(allocations + 500);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(w.frameEnded(t += 0.1, allocations + 500, f));
    ASSERT_TRUE(w.frameEnded(t += 0.1, allocations + 500, f));
    EXPECT_NEAR(f.fps, 10.0, 1e-6);
    EXPECT_EQ(f.allocationsPerFrame, 0.0);
}

TEST(FrameStatsWindow, ALongFrameClosesThePeriodItEnds) {
    FrameStatsWindow w(1.0);
    FrameStatsFigures f;
    w.frameEnded(0, 0, f);
    ASSERT_TRUE(w.frameEnded(3.0, 7, f));  // one frame of three seconds (a stall)
    EXPECT_NEAR(f.msPerFrame, 3000.0, 1e-6);
    EXPECT_NEAR(f.fps, 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(f.allocationsPerFrame, 7.0, 1e-9);
}

TEST(FrameStats, TheLineAndTheResidentMemory) {
    FrameStatsFigures f{16.67, 60.0, 0.25, 181.4};
    char line[160];
    formatFrameStats(f, line, sizeof line);
    EXPECT_STREQ(line, "stats: 16.7 ms/frame, 60.0 fps, 0.25 allocations/frame, 181 MiB resident");
    // A short buffer is cut, not overrun.
    char small[8];
    formatFrameStats(f, small, sizeof small);
    EXPECT_STREQ(small, "stats: ");
    EXPECT_GT(residentMiBNow(), 1.0);  // this test program itself
}

TEST(CommandLineStats, OffByDefaultAndOnWithTheOption) {
    char prog[] = "patrolcity", stats[] = "--stats";
    char* none[] = {prog};
    char* with[] = {prog, stats};
    EXPECT_FALSE(CommandLine::parse(1, none).stats);
    const CommandLine c = CommandLine::parse(2, with);
    EXPECT_TRUE(c.stats);
    EXPECT_TRUE(c.error.empty());
    EXPECT_NE(std::string(CommandLine::usage()).find("--stats"), std::string::npos);
}

}  // namespace
