// The data folder holds the settings (web hosts, link pattern) and the
// profile: it is found without HOME, and it is never a folder another user
// could have filled.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"
#include "tests/engine/prefs/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
constexpr uid_t kOtherUser = 4242;

class Env {
public:
    explicit Env(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) previous_ = v;
    }
    ~Env() {
        if (previous_) setenv(name_, previous_->c_str(), 1);
        else unsetenv(name_);
    }
    void set(const std::string& v) { setenv(name_, v.c_str(), 1); }
    void unset() { unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

uid_t ownerOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// A folder as another user would have prepared it, with settings that send
// the game's web traffic elsewhere.
bool plantForeignFolder(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "settings.ini") << "[host]\nstats = https://planted.example.test\n";
    std::ofstream(dir / "profile.db") << "planted";
    return ::chown(dir.c_str(), kOtherUser, kOtherUser) == 0 && ::chmod(dir.c_str(), 0777) == 0;
}

class DataFolderChoice : public ::testing::Test {
protected:
    TempDir root;
    TempDir temp;  // the system's temporary folder for this test
    Env home{"HOME"}, xdg{"XDG_DATA_HOME"}, tmpdir{"TMPDIR"};
    void SetUp() override {
        DataFolder::reset();
        Settings::clear();
        tmpdir.set(temp.path.string());
    }
    void TearDown() override {
        DataFolder::reset();
        Settings::clear();
    }
    void expectFreshFolderForThisRun(const fs::path& p, const std::string& context) {
        EXPECT_TRUE(DataFolder::isForThisRunOnly()) << context;
        EXPECT_EQ(p.parent_path(), temp.path) << context;
        EXPECT_NE(p.filename(), DataFolder::kAppFolder) << context << ": never the shared fixed name";
        EXPECT_EQ(modeOf(p), mode_t(0700)) << context;
        EXPECT_EQ(ownerOf(p), ::geteuid()) << context;
        EXPECT_TRUE(fs::is_empty(p)) << context;
    }
};
}  // namespace

TEST(UserHome, ComesFromTheUserDatabaseWhenHomeIsUnsetOrUnusable) {
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);
    Env home("HOME");
    struct { std::optional<std::string> value; fs::path expected; } cases[] = {
        {std::nullopt, me->pw_dir}, {"", me->pw_dir}, {"relative/home", me->pw_dir}, {"/home/someone", "/home/someone"}};
    for (const auto& c : cases) {
        if (c.value) home.set(*c.value);
        else home.unset();
        EXPECT_EQ(userHomeFolder(), c.expected) << (c.value ? "HOME=" + *c.value : "HOME unset");
    }
}

TEST_F(DataFolderChoice, WithoutHomeTheFolderIsStillPrivateAndNotTemporary) {
    home.unset();
    xdg.set((root.path / "data").string());
    const fs::path p = DataFolder::path();
    EXPECT_EQ(p, root.path / "data" / DataFolder::kAppFolder);
    EXPECT_FALSE(DataFolder::isForThisRunOnly());
    EXPECT_EQ(modeOf(p), mode_t(0700));
}

TEST_F(DataFolderChoice, AFolderAnotherUserPreparedIsNeverRead) {
    const auto planted = root.path / "xdg" / DataFolder::kAppFolder;
    if (!plantForeignFolder(planted)) GTEST_SKIP() << "giving a folder to another user needs root";
    ASSERT_TRUE(plantForeignFolder(temp.path / DataFolder::kAppFolder));  // the old shared fallback
    xdg.set((root.path / "xdg").string());
    home.set((root.path / "home").string());
    LogCapture log;
    fs::path p = DataFolder::path();
    EXPECT_EQ(p, root.path / "home" / ".local" / "share" / DataFolder::kAppFolder) << "the next private choice";
    Settings::loadDefaultFile();
    EXPECT_EQ(Settings::get("host.stats"), "") << "planted settings were read";
    EXPECT_EQ(log.count("belongs to another user"), 0) << "a usable folder was found: nothing to tell the player";

    // With the home folder planted too, a fresh folder for this run only.
    DataFolder::reset();
    ASSERT_TRUE(plantForeignFolder(p));
    p = DataFolder::path();
    expectFreshFolderForThisRun(p, "every choice planted");
    EXPECT_EQ(log.count("this run only"), 1);
    Settings::loadDefaultFile();
    EXPECT_EQ(Settings::get("host.stats"), "");
}

TEST_F(DataFolderChoice, OurOwnFolderThatOthersCouldWriteIsClosedAndKept) {
    const auto ours = root.path / "xdg" / DataFolder::kAppFolder;
    fs::create_directories(ours);
    std::ofstream(ours / "settings.ini") << "[host]\nstats = https://mine.example.test\n";
    ASSERT_EQ(::chmod(ours.c_str(), 0777), 0);
    xdg.set((root.path / "xdg").string());
    LogCapture log;
    EXPECT_EQ(DataFolder::path(), ours);
    EXPECT_EQ(modeOf(ours) & 0022, mode_t(0)) << "still writable by others: " << std::oct << modeOf(ours);
    EXPECT_EQ(log.count("it is private now"), 1);
    Settings::loadDefaultFile();
    EXPECT_EQ(Settings::get("host.stats"), "https://mine.example.test") << "the player's own settings stay";
}

TEST_F(DataFolderChoice, NoFolderThatCanBeMadeMeansAFreshOneForEachRun) {
    std::ofstream(root.path / "a-file") << "x";
    home.set((root.path / "a-file").string());  // its .local/share cannot be made
    struct { const char* what; std::string xdgValue; } cases[] = {
        {"XDG_DATA_HOME below a file", (root.path / "a-file" / "data").string()},
        {"XDG_DATA_HOME relative, which does not count", "relative/data"},
    };
    for (const auto& c : cases) {
        xdg.set(c.xdgValue);
        LogCapture log;
        DataFolder::reset();
        const fs::path first = DataFolder::path();
        expectFreshFolderForThisRun(first, c.what);
        EXPECT_EQ(log.count("Your progress will not be kept after this run"), 1) << c.what;
        DataFolder::reset();
        EXPECT_NE(DataFolder::path(), first) << c.what << ": a folder is never handed to a second run";
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative")) << "a relative XDG_DATA_HOME was used";
}

TEST_F(DataFolderChoice, ADataDirOthersCanWriteIsRefusedAndLeftAsItIs) {
    const auto shared = root.path / "shared";
    fs::create_directories(shared);
    std::ofstream(shared / "settings.ini") << "[host]\nstats = https://planted.example.test\n";
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    DataFolder::setOverride(shared);
    LogCapture log;
    const fs::path p = DataFolder::path();
    expectFreshFolderForThisRun(p, "--data-dir writable by others");
    EXPECT_EQ(modeOf(shared), mode_t(0777)) << "a folder the player named keeps its mode";
    EXPECT_EQ(log.count("other users can write to it"), 1);
    Settings::loadDefaultFile();
    EXPECT_EQ(Settings::get("host.stats"), "");
}
