// Settings from the ini file and the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"
#include "tests/engine/io/ReturnsUnaided.h"
#include "tests/engine/prefs/TempDir.h"

using namespace eng;

namespace {
class SettingsFile : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        Settings::clear();
        DataFolder::setOverride(dir.path);
    }
    void TearDown() override {
        Settings::clear();
        DataFolder::reset();
    }
    void writeIni(const std::string& text) { std::ofstream(dir.path / "settings.ini") << text; }
};
}  // namespace

TEST_F(SettingsFile, ReadsSectionsCommentsAndBadLines) {
    writeIni("# hosts the game talks to\n"
             "links.enabled = false\n"
             "[host]\n"
             "  stats = https://stats.example.test/base  \n"
             "ads=http://127.0.0.1:8080\n"
             "; another comment\n"
             "this line has no equals sign\n"
             "empty =\n"
             "[bad section!]\n"
             "x = 1\n");
    LogCapture log;
    Settings::loadDefaultFile();
    EXPECT_EQ(Settings::get("host.stats"), "https://stats.example.test/base");
    EXPECT_EQ(Settings::get("host.ads"), "http://127.0.0.1:8080");
    EXPECT_FALSE(Settings::getBool("links.enabled", true));
    EXPECT_TRUE(Settings::has("host.empty"));
    EXPECT_EQ(Settings::get("host.empty", "fallback"), "");
    EXPECT_FALSE(Settings::has("host.social"));
    EXPECT_FALSE(Settings::has("x"));
    EXPECT_EQ(log.count("settings.ini:7"), 1);
    EXPECT_EQ(log.count("settings.ini:9"), 1);
    EXPECT_EQ(log.count("settings.ini:10"), 1) << "lines of a refused section are refused too";
}

TEST_F(SettingsFile, MissingFileIsQuietAndHostsHaveNoBuiltInValue) {
    LogCapture log;
    Settings::loadDefaultFile();
    EXPECT_TRUE(log.lines().empty());
    for (auto key : {SettingKeys::statsHost, SettingKeys::adsHost, SettingKeys::socialHost, SettingKeys::marketPattern}) {
        EXPECT_FALSE(Settings::has(key)) << key;
        EXPECT_EQ(Settings::get(key), "") << key;
    }
}

TEST_F(SettingsFile, ArgumentsWinOverTheFileWhateverTheOrder) {
    const auto rest = Settings::applyArguments(
        {"--data-dir", "/x", "--set", "host.stats=https://arg.test", "--set=links.enabled=off", "--frames", "3", "--set", "novalue"});
    EXPECT_EQ(rest, (std::vector<std::string>{"--data-dir", "/x", "--frames", "3"}));
    writeIni("[host]\nstats = https://file.test\nads = https://ads.file.test\n");
    Settings::loadDefaultFile();
    EXPECT_EQ(Settings::get("host.stats"), "https://arg.test");
    EXPECT_EQ(Settings::get("host.ads"), "https://ads.file.test");
    EXPECT_FALSE(Settings::getBool("links.enabled", true));
    EXPECT_FALSE(Settings::has("novalue"));
}

TEST_F(SettingsFile, BooleansAndScopedValues) {
    struct { const char* text; bool fallback; bool expected; } cases[] = {
        {"1", false, true}, {"TRUE", false, true}, {"yes", false, true}, {"On", false, true},
        {"0", true, false}, {"false", true, false}, {"NO", true, false}, {"off", true, false},
        {"maybe", true, true}, {"maybe", false, false}, {"", true, true}};
    for (const auto& c : cases) {
        Settings::set("flag", c.text);
        EXPECT_EQ(Settings::getBool("flag", c.fallback), c.expected) << "'" << c.text << "'";
    }
    Settings::set("host.ads", "https://before.test");
    {
        ScopedSetting s("host.ads", "https://during.test");
        ScopedSetting t("host.social", "https://social.test");
        EXPECT_EQ(Settings::get("host.ads"), "https://during.test");
    }
    EXPECT_EQ(Settings::get("host.ads"), "https://before.test");
    EXPECT_FALSE(Settings::has("host.social"));
}

TEST_F(SettingsFile, AFifoNamedLikeTheSettingsFileNeverHangsTheStart) {
    ASSERT_EQ(::mkfifo((dir.path / "settings.ini").c_str(), 0600), 0);
    LogCapture log;
    EXPECT_TRUE(returnsUnaided([] { Settings::loadDefaultFile(); }, dir.path / "settings.ini")) << "loading waited for a writer";
    EXPECT_EQ(log.count("not a regular file"), 1);
    EXPECT_EQ(Settings::get("host.stats"), "");
}
