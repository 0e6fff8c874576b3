// The game binary run the way a player or a script starts it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "../engine/prefs/TempDir.h"
#include "engine/io/PrefStore.h"

namespace {
struct GameRun {
    int status;
    std::string out;
};
GameRun runGame(const std::string& args) {
    std::string cmd = std::string(GAME_BINARY) + " " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) r.out += buf.data();
    r.status = pclose(p);
    return r;
}
}  // namespace

TEST(App, HeadlessRunCreatesTheStoreAndReadsItBack) {
    TempDir dir;
    GameRun first = runGame("--headless --frames 10 --scene FreeFlight --data-dir " + dir.path.string() + " --dump-state");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "profile.db"));
    EXPECT_NE(first.out.find("COINS=0"), std::string::npos) << first.out;
    {
        auto store = eng::PrefStore::open(dir.path / "profile.db");
        store->setInt("coins", 1234);
        ASSERT_TRUE(store->flush());
    }
    GameRun second = runGame("--headless --frames 10 --scene FreeFlight --data-dir " + dir.path.string() + " --dump-state");
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("COINS=1234"), std::string::npos) << second.out;
}

TEST(App, CommandLineOptions) {
    TempDir dir;
    const struct { std::string args; int exitCode; const char* mustPrint; } cases[] = {
        {"--help", 0, "--data-dir DIR"},
        {"--frobnicate", 2, "unknown option --frobnicate"},
        {"--frames", 2, "--frames needs a value"},
        {"--screen 12", 2, "--screen needs WxH"},
        {"--headless --frames 2 --scene Nowhere --data-dir " + dir.path.string(), 2, "no scene named Nowhere (scenes: Consent, Menu, Garage, FreeFlight, ProvingGround, Demo)"},
        {"--headless --frames 2 --scene Menu --screen 2340x1080 --dpi 400 --dump-state --data-dir " + dir.path.string(), 0, "WidthRatio=2.25"},
        // Numbers that would wrap or are not numbers at all are refused, never used.
        {"--headless --frames 99999999999", 2, "--frames needs a whole number"},
        {"--headless --dpi nan", 2, "--dpi needs a number"},
        {"--headless --fixed-dt nan", 2, "--fixed-dt needs seconds between 0 and 1"},
        // A screen too large for memory is capped where it is read, not attempted.
        {"--screen 99999x99999 --offscreen --frames 2 --scene Demo --dump-state --data-dir " + dir.path.string(), 0, "Step="},
    };
    for (const auto& c : cases) {
        GameRun r = runGame(c.args);
        EXPECT_EQ(WEXITSTATUS(r.status), c.exitCode) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.mustPrint), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(App, EverySceneStartsAndQuitsCleanly) {
    TempDir dir;
    for (const char* scene : {"Consent", "Menu", "Garage", "FreeFlight", "ProvingGround", "Demo"}) {
        GameRun r = runGame(std::string("--headless --frames 30 --scene ") + scene + " --data-dir " + dir.path.string());
        EXPECT_EQ(r.status, 0) << scene << "\n" << r.out;
        EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << scene << "\n" << r.out;
        EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << scene << "\n" << r.out;
    }
}

TEST(App, OffscreenRunWritesAScreenshot) {
    TempDir dir;
    auto shot = dir.path / "shot.png";
    GameRun r = runGame("--offscreen --frames 5 --scene Demo --screenshot " + shot.string() + " --data-dir " + dir.path.string());
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);  // a picture, not a blank frame
}
