// The game binary with --stats: a line a second with the frame figures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "../engine/prefs/TempDir.h"

namespace {

std::string runGame(const std::string& args, int& status) {
    std::string out;
    FILE* p = popen((std::string(GAME_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    status = pclose(p);
    return out;
}

TEST(StatsRun, PrintsFrameTimeFpsAllocationsAndMemoryOnceASecond) {
    TempDir dir;
    int status = -1;
    // 20 frames a second for about 2.5 s: two full periods.
    const std::string out = runGame("--offscreen --max-fps 20 --frames 50 --scene Demo --stats --data-dir " + dir.path.string(), status);
    EXPECT_EQ(status, 0) << out;
    const std::regex line(R"(stats: ([0-9.]+) ms/frame, ([0-9.]+) fps, ([0-9.]+) allocations/frame, ([0-9]+) MiB resident)");
    int lines = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        ++lines;
        const double ms = std::stod((*it)[1]), fps = std::stod((*it)[2]), resident = std::stod((*it)[4]);
        // Both are printed to one decimal: their product is off by at most half a digit of each.
        EXPECT_NEAR(ms * fps, 1000.0, 0.05 * (ms + fps) + 1e-6);
        EXPECT_GT(fps, 5.0);
        EXPECT_LT(fps, 25.0);  // capped at 20
        EXPECT_GT(resident, 10.0);
    }
    EXPECT_GE(lines, 1) << out;
    EXPECT_LE(lines, 3) << out;  // once a second, not every frame
}

TEST(StatsRun, NothingWithoutTheOption) {
    TempDir dir;
    int status = -1;
    const std::string out = runGame("--headless --frames 5 --scene Demo --data-dir " + dir.path.string(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find("stats:"), std::string::npos);
}

}  // namespace
