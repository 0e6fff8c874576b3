// Where the game's log goes: always the log file in the data folder (the run
// before kept as ".1"), the console only with --verbose; a log file that
// cannot be written leaves the log on the console with one line saying so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../engine/prefs/TempDir.h"

namespace {

struct GameOutput {
    int status;
    std::string out, err;
};

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game with its own stdout and stderr, and the console log not silenced by the test environment.
GameOutput runGame(const std::string& args, const std::filesystem::path& scratch, const std::string& env = "") {
    const auto out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string cmd = "env -u GAME_LOG_QUIET " + env + " " + GAME_BINARY + " " + args + " >" + out.string() + " 2>" + err.string();
    GameOutput r{std::system(cmd.c_str()), readAll(out), readAll(err)};
    return r;
}

bool has(const std::string& text, const char* needle) { return text.find(needle) != std::string::npos; }

}  // namespace

TEST(AppLog, TheLogGoesToTheFileAndToTheConsoleOnlyWithVerbose) {
    const struct { const char* flags; bool onConsole; } cases[] = {{"", false}, {"--verbose", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.flags ? c.flags : "no flags");
        TempDir data, scratch;
        const GameOutput r = runGame(std::string(c.flags) + " --headless --frames 5 --scene Menu --data-dir " + data.path.string(), scratch.path);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string file = readAll(data.path / "patrolcity.log");
        EXPECT_TRUE(has(file, "startup: first frame")) << file;
        EXPECT_EQ(has(r.err, "startup: first frame"), c.onConsole) << r.err;
        if (!c.onConsole) {
            EXPECT_EQ(r.err, "");
        }
        EXPECT_EQ(r.out, "");  // stdout is for what was asked for (--help, --dump-state)
    }
}

TEST(AppLog, EachRunStartsAFreshFileAndKeepsTheOneBefore) {
    TempDir data, scratch;
    const std::string args = "--headless --frames 3 --scene Menu --data-dir " + data.path.string();
    ASSERT_EQ(runGame(args, scratch.path).status, 0);
    EXPECT_FALSE(std::filesystem::exists(data.path / "patrolcity.log.1"));  // nothing before the first run
    std::ofstream(data.path / "patrolcity.log", std::ios::app) << "marker of the first run\n";
    ASSERT_EQ(runGame(args, scratch.path).status, 0);
    ASSERT_EQ(runGame(args, scratch.path).status, 0);
    const std::string now = readAll(data.path / "patrolcity.log"), before = readAll(data.path / "patrolcity.log.1");
    EXPECT_FALSE(has(now, "marker of the first run"));
    EXPECT_FALSE(has(before, "marker of the first run"));  // two runs back is gone
    EXPECT_TRUE(has(now, "startup: first frame"));
    EXPECT_TRUE(has(before, "startup: first frame"));
    EXPECT_FALSE(std::filesystem::exists(data.path / "patrolcity.log.2"));
}

TEST(AppLog, AnUnwritableLogFileLeavesTheLogOnTheConsoleAndTheGameStarts) {
    TempDir data, scratch;
    std::filesystem::create_directory(data.path / "patrolcity.log");  // no file can be written in its place
    const GameOutput r = runGame("--headless --frames 5 --scene Menu --data-dir " + data.path.string(), scratch.path);
    ASSERT_EQ(r.status, 0) << r.err;
    int saying = 0;
    for (std::size_t at = r.err.find("cannot be written"); at != std::string::npos; at = r.err.find("cannot be written", at + 1)) ++saying;
    EXPECT_EQ(saying, 1) << r.err;
    EXPECT_TRUE(has(r.err, "the log goes to the console only")) << r.err;
    EXPECT_TRUE(has(r.err, "startup: first frame")) << r.err;
}

// A window on a machine without a sound card (a virtual X server): the sound
// libraries' own diagnostics stay off the console, the game runs silent.
TEST(AppLog, NoSoundDeviceLeavesTheConsoleQuiet) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display server";
    TempDir data, scratch;
    // The window's system libraries keep allocations for the process's life.
    const GameOutput r = runGame("--frames 5 --scene Menu --data-dir " + data.path.string(), scratch.path, "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(has(r.err, "ALSA lib")) << r.err;
    EXPECT_FALSE(has(r.err, "AL lib")) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(readAll(data.path / "patrolcity.log"), "startup: first frame"));
}

TEST(AppLog, HelpNamesVerboseAndTheLogFile) {
    TempDir scratch;
    const GameOutput r = runGame("--help", scratch.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, "--verbose"));
    EXPECT_TRUE(has(r.out, "patrolcity.log"));
    EXPECT_TRUE(has(r.out, "--fullscreen"));
}
