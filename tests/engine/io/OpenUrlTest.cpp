// Opening links: the accepted schemes, the market mapping, the off switch,
// and that the real opener gets the link as one argument, never via a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/Settings.h"
#include "tests/engine/prefs/TempDir.h"

using namespace eng;

namespace {
class Links : public ::testing::Test {
protected:
    void SetUp() override { Settings::clear(); }
    void TearDown() override { Settings::clear(); }
};
}  // namespace

TEST_F(Links, OnlyWebAndMarketLinksOpen) {
    Settings::set("links.market_pattern", "https://store.example.test/details?id={id}&hl=zh");
    struct { const char* link; const char* opens; } cases[] = {
        {"https://example.test/page?a=1", "https://example.test/page?a=1"},
        {"HTTP://example.test/", "HTTP://example.test/"},
        {"market://details?id=com.maker.game", "https://store.example.test/details?id=com.maker.game&hl=zh"},
        {"market://details?ref=x&id=com.maker.game_2&hl=en", "https://store.example.test/details?id=com.maker.game_2&hl=zh"},
        {"market://search?q=game", ""},
        {"market://details?id=", ""},
        {"market://details?id=a&b;rm", "https://store.example.test/details?id=a&hl=zh"},  // only the id is carried over
        {"market://details?id=a;rm", ""},
        {"market://details?id=com.x%26evil", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:a@b.test", ""},
        {"/usr/bin/xterm", ""},
        {"-e", ""},
        {"https://example.test/a b", ""},
        {"https://example.test/\nsecond", ""},
        {"", ""},
    };
    UrlRecorder rec;
    LogCapture log;
    std::vector<std::string> expected, asked;
    int refused = 0;
    for (const auto& c : cases) {
        asked.push_back(c.link);
        EXPECT_EQ(OpenURL(c.link), *c.opens != 0) << c.link;
        if (*c.opens) expected.push_back(c.opens);
        else ++refused;
    }
    EXPECT_EQ(rec.opened(), expected);
    EXPECT_EQ(rec.requested(), asked);
    EXPECT_EQ(log.count("Link not opened"), refused) << "every refusal says so once";
}

TEST_F(Links, MarketLinksNeedAPattern) {
    UrlRecorder rec;
    LogCapture log;
    EXPECT_FALSE(OpenURL("market://details?id=com.maker.game"));
    Settings::set("links.market_pattern", "https://no-placeholder.test/");
    EXPECT_FALSE(OpenURL("market://details?id=com.maker.game"));
    Settings::set("links.market_pattern", "ftp://store.test/{id}");
    EXPECT_FALSE(OpenURL("market://details?id=com.maker.game"));
    EXPECT_TRUE(rec.opened().empty());
    EXPECT_EQ(log.count("links.market_pattern"), 3);
}

TEST_F(Links, TurnedOffOpensNothing) {
    Settings::set("links.enabled", "false");
    UrlRecorder rec;
    LogCapture log;
    EXPECT_FALSE(OpenURL("https://example.test/"));
    EXPECT_TRUE(rec.opened().empty());
    EXPECT_EQ(rec.requested().size(), 1u);
    EXPECT_EQ(log.count("links are turned off"), 1);
}

// A stand-in opener records its arguments and the PATH it was given; shell
// syntax in the link must arrive as text and never run, and the PATH it gets
// has no entry that could lead back to the current folder.
TEST_F(Links, OpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    TempDir dir;
    const auto out = dir.path / "args.txt";
    const auto marker = dir.path / "PWNED";
    {
        std::ofstream script(dir.path / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s\\n%s\\n' \"$#\" \"$1\" \"$PATH\" > '" << out.string() << ".part'\nmv '" << out.string()
               << ".part' '" << out.string() << "'\n";
    }
    chmod((dir.path / "xdg-open").c_str(), 0755);
    ScopedLinkOpener opener(dir.path / "xdg-open");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (":.:bin:" + oldPath).c_str(), 1);
    const std::string link = "https://example.test/?q=$(touch%20" + marker.string() + ")&x=`id`;echo";
    const bool opened = OpenURL(link);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    std::string got, childPath;
    for (int i = 0; i < 500 && got.empty(); ++i) {  // the opener runs on its own; wait for its file
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, got);
        std::getline(in, childPath);
    }
    EXPECT_EQ(got, "1|" + link);
    EXPECT_EQ(childPath, absoluteSearchPath(oldPath));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// A program called xdg-open in the folder the game was started from is never
// the one links go to, whatever PATH says.
TEST_F(Links, AnOpenerInTheCurrentFolderIsNeverUsed) {
    TempDir dir;
    {
        std::ofstream script(dir.path / "xdg-open");
        script << "#!/bin/sh\ntouch PWNED\n";
    }
    chmod((dir.path / "xdg-open").c_str(), 0755);
    const auto oldCwd = std::filesystem::current_path();
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::filesystem::current_path(dir.path);
    setenv("PATH", (":" + oldPath + ":.").c_str(), 1);
    const auto program = linkOpenerProgram();
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::current_path(oldCwd);
    EXPECT_NE(program, dir.path / "xdg-open");
    if (!program.empty()) {
        EXPECT_TRUE(program.is_absolute()) << program;
        EXPECT_TRUE(program.parent_path() == "/usr/local/bin" || program.parent_path() == "/usr/bin" || program.parent_path() == "/bin")
            << program;
    }
}

TEST(LinkOpenerPath, OnlyAbsoluteEntriesReachTheOpener) {
    struct { const char* path; const char* kept; } cases[] = {
        {"/usr/bin:/bin", "/usr/bin:/bin"},
        {":/usr/bin", "/usr/bin"},
        {"/usr/bin:", "/usr/bin"},
        {"/usr/bin::/bin", "/usr/bin:/bin"},
        {".:/usr/local/bin:bin:./tools:/snap/bin", "/usr/local/bin:/snap/bin"},
        {"", "/usr/bin:/bin"},
        {":::", "/usr/bin:/bin"},
        {"relative/only", "/usr/bin:/bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(absoluteSearchPath(c.path), c.kept) << '"' << c.path << '"';
}
