// Whole-file reads and atomic writes, file-name checks, moving damaged files aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "tests/engine/io/ReturnsUnaided.h"
#include "tests/engine/prefs/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<std::string> folderEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileIO : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { DataFolder::setOverride(dir.path); }
    void TearDown() override { DataFolder::reset(); }
};
}  // namespace

TEST_F(FileIO, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
    const auto file = dir.path / "picture3.jpg";
    // Overwrites grow and shrink the file; the empty file is a valid content too.
    for (const std::string& content : std::vector<std::string>{"first version, fairly long", "short", "", std::string(300000, 'x') + "end"}) {
        ASSERT_TRUE(writeFileAtomic(file, bytesOf(content)));
        const auto back = readFile(file);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::string(back->begin(), back->end()), content);
        EXPECT_EQ(folderEntries(dir.path), std::vector<std::string>{"picture3.jpg"});
    }
}

TEST_F(FileIO, FailedWriteKeepsTheOldFileAndSaysSo) {
    const auto file = dir.path / "keep.bin";
    ASSERT_TRUE(writeFileAtomic(file, bytesOf("old")));
    fs::create_directory(dir.path / "adir");
    fs::create_directory(dir.path / "adir" / "inner");  // a non-empty folder cannot be renamed over
    LogCapture log;
    EXPECT_FALSE(writeFileAtomic(dir.path / "missing-folder" / "x.bin", bytesOf("new")));
    EXPECT_FALSE(writeFileAtomic(dir.path / "adir", bytesOf("new")));
    EXPECT_EQ(log.count("File write failed"), 2);
    const auto back = readFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "old");
    EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"adir", "keep.bin"})) << "temporary file left behind";
}

TEST_F(FileIO, ReadRefusesWhatItCannotOrShouldNotRead) {
    ASSERT_TRUE(writeFileAtomic(dir.path / "big.bin", std::vector<std::uint8_t>(1000, 7)));
    LogCapture log;
    EXPECT_FALSE(readFile(dir.path / "nothing-here.bin")) << "missing";
    EXPECT_EQ(log.lines().size(), 0u) << "a missing file is a normal answer, not a fault";
    EXPECT_FALSE(readFile(dir.path / "big.bin", 999));
    EXPECT_EQ(log.count("over the limit"), 1);
    EXPECT_FALSE(readFile(dir.path));
    EXPECT_EQ(log.count("not a regular file"), 1);
    EXPECT_TRUE(readFile(dir.path / "big.bin", 1000)) << "the limit is inclusive";
}

// A painted-car picture is read on the frame thread: something odd under its
// name must be refused at once, never waited on.
TEST_F(FileIO, OddThingsNamedLikeAPaintedCarPictureAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir.path / "Car1.jpg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path / "Car2.jpg");
    fs::create_directory(dir.path / "Car3.jpg");
    struct { const char* name; const char* what; } cases[] = {
        {"Car1.jpg", "a FIFO with no writer"}, {"Car2.jpg", "a link to a device"}, {"Car3.jpg", "a folder"}};
    for (const auto& c : cases) {
        LogCapture log;
        bool gotBytes = true;
        EXPECT_TRUE(returnsUnaided([&] { gotBytes = readDataFile(c.name).has_value(); }, dir.path / c.name))
            << c.what << ": the read waited";
        EXPECT_FALSE(gotBytes) << c.what;
        EXPECT_EQ(log.count("not a regular file"), 1) << c.what;
    }
}

TEST(FileNames, OnlyPlainNamesAreSafe) {
    const std::string longest(kMaxFileNameLength, 'a');
    struct { std::string name; bool safe; } cases[] = {
        {"1a.png", true}, {"IAS_3b.jpg", true}, {"7.jpg", true}, {"IAS_1a.png", true}, {"plain", true},
        {"with-dash_and_underscore", true}, {longest, true},
        {"", false}, {"../x", false}, {"..", false}, {".", false}, {".hidden", false}, {"a/b", false},
        {"/etc/passwd", false}, {"a\\b", false}, {"a.b.c", false}, {"x..png", false}, {"a b.png", false},
        {longest + "a", false}, {"caf\xc3\xa9.png", false}, {std::string("a\0b", 3), false}, {"a\nb", false},
        {"IAS_1a.png?v=2", false}, {"~", false}, {"$(rm).png", false}};
    for (const auto& c : cases) EXPECT_EQ(isSafeFileName(c.name), c.safe) << "'" << c.name << "'";
}

TEST_F(FileIO, DataFileStaysInsideTheDataFolder) {
    const auto p = dataFile("IAS_1a.png");
    EXPECT_EQ(p, DataFolder::path() / "IAS_1a.png");
    EXPECT_EQ(p.parent_path(), DataFolder::path());

    LogCapture log;
    for (const char* bad : {"../escape.png", "sub/x.png", "", "..", "\xff\xfe"}) {
        EXPECT_TRUE(dataFile(bad).empty()) << bad;
    }
    EXPECT_EQ(log.count("Refused file name"), 5);
    // A refused name never reaches the disk, even through a careless caller.
    EXPECT_FALSE(writeFileAtomic(dataFile("../escape.png"), bytesOf("x")));
    EXPECT_FALSE(writeDataFile("../escape.png", bytesOf("x")));
    EXPECT_FALSE(readDataFile("../escape.png"));
    EXPECT_FALSE(fs::exists(dir.path.parent_path() / "escape.png"));
    EXPECT_EQ(folderEntries(dir.path), std::vector<std::string>{});

    ASSERT_TRUE(writeDataFile("IAS_2c.jpg", bytesOf("picture")));
    const auto back = readDataFile("IAS_2c.jpg");
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "picture");
    EXPECT_TRUE(fs::exists(dir.path / "IAS_2c.jpg"));
}

TEST_F(FileIO, MoveAsideKeepsEveryDamagedCopy) {
    const auto file = dir.path / "profile.db";
    for (const char* content : {"damaged once", "damaged twice"}) {
        ASSERT_TRUE(writeFileAtomic(file, bytesOf(content)));
        ASSERT_TRUE(moveAside(file));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"profile.db.damaged-1", "profile.db.damaged-2"}));
    const auto first = readFile(dir.path / "profile.db.damaged-1");
    ASSERT_TRUE(first);
    EXPECT_EQ(std::string(first->begin(), first->end()), "damaged once");

    LogCapture log;
    EXPECT_FALSE(moveAside(dir.path / "not-there.db"));
    EXPECT_EQ(log.count("Could not move aside"), 1);
}

TEST(FileIOTemp, StaleTemporaryFilesOfDeadWritersAreRemoved) {
    const auto dir = std::filesystem::temp_directory_path() / ("pc-stale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);  // a writer that has gone
    auto touch = [&](const std::string& name) { std::ofstream(dir / name) << "x"; };
    const std::string dead = ".profile.jpg.tmp-" + std::to_string(child) + "-0";
    const std::string alive = ".1.jpg.tmp-" + std::to_string(::getpid()) + "-3";
    for (const std::string& n : {dead, alive, std::string("1.jpg"), std::string(".hidden"), std::string(".x.tmp-12a-1"),
                                 std::string("IAS_3.jpg.damaged-1")})
        touch(n);
    EXPECT_EQ(eng::removeStaleTempFiles(dir), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / dead));
    for (const char* kept : {"1.jpg", ".hidden", ".x.tmp-12a-1", "IAS_3.jpg.damaged-1"})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    EXPECT_TRUE(std::filesystem::exists(dir / alive));  // its writer still runs
    std::filesystem::remove_all(dir);
}
