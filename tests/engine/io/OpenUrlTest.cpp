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

// A stand-in xdg-open on PATH records its arguments; shell syntax in the link
// must arrive as text and never run.
TEST_F(Links, OpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    TempDir dir;
    const auto out = dir.path / "args.txt";
    const auto marker = dir.path / "PWNED";
    {
        std::ofstream script(dir.path / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '" << out.string() << ".part' '"
               << out.string() << "'\n";
    }
    chmod((dir.path / "xdg-open").c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);
    const std::string link = "https://example.test/?q=$(touch%20" + marker.string() + ")&x=`id`;echo";
    const bool opened = OpenURL(link);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    std::string got;
    for (int i = 0; i < 500 && got.empty(); ++i) {  // the opener runs on its own; wait for its file
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, got);
    }
    EXPECT_EQ(got, "1|" + link);
    EXPECT_FALSE(std::filesystem::exists(marker));
}
