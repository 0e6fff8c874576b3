// Faults that pass never cost the player the saved profile: a full disk, a
// lock held by another program, a read-only folder and an over-long path
// leave the file where it is, its values are played with, one line says
// what is wrong, and saving works again once the fault is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ScratchMount.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Each test brings one fault upon a profile on disk and watches how PrefStore reads, logs and
// saves under it. The usual path is to save known progress, cause the fault, open the store,
// change the coins and see flush fail. Where the fault can be lifted, it then is, and the next
// flush is checked. A LogCapture set up before the store is opened or saved counts the messages.
// Before the file is read again the first store is destroyed, so the values checked come from disk
// and not from its memory.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool anyDamagedCopy(const fs::path& dir) {
    // With the error code a folder that cannot be listed gives an empty loop instead of an
    // exception, and the answer is false.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// The progress a player has saved before the fault.
void saveProgress(const fs::path& file) {
    // The store is local and closes on return, so the fault that follows meets a profile that this
    // process no longer has open.
    auto s = PrefStore::open(file);
    s->setInt("coins", 4200);
    s->setString("car", "interceptor");
    ASSERT_TRUE(s->flush());
}

void expectProgress(const PrefStore& s, const std::string& context) {
    EXPECT_EQ(s.getInt("coins"), 4200) << context;
    EXPECT_EQ(s.getString("car"), "interceptor") << context;
}

// A second process that holds the profile's database locked until released.
class LockingProcess {
public:
    // Forks a child that runs the SQL and reports through one pipe, then waits on the other. The
    // constructor returns only after that report, so a true locked() means the transaction is
    // already open. If a pipe cannot be made, no child is started and locked() stays false.
    LockingProcess(const fs::path& file, const char* sql) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child must give up its own copy of the write end. While it held one, the
            // parent's close would not bring end of file, and the child would wait for ever.
            close(release[1]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            if (write(ready[1], &ok, 1) != 1) _exit(1);
            // Nothing is ever written to this pipe: read returns 0 once the parent closes its end.
            // Only an interrupting signal makes it wait again.
            while (read(release[0], &ok, 1) < 0 && errno == EINTR) {
            }
            _exit(0);  // the lock goes with the process; the transaction is never committed
        }
        // With the parent's copy closed, a child that dies before reporting ends the read below
        // with 0 bytes instead of leaving it blocked.
        close(ready[1]);
        close(release[0]);
        releaseFd_ = release[1];
        char c = 'n';
        locked_ = read(ready[0], &c, 1) == 1 && c == 'y';
        close(ready[0]);
    }
    ~LockingProcess() { release(); }
    bool locked() const { return locked_; }
    // Closing the pipe ends the child's wait, and waitpid returns only when the child has exited,
    // so the lock is gone when this returns. A second call does nothing, which lets a test release
    // early and the destructor call it again.
    void release() {
        if (pid_ <= 0) return;
        close(releaseFd_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};

// Sets an environment variable for the length of a scope, then puts back the old value, or removes
// the variable if there was none.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // flag tells a variable that was unset from one that was empty.
        if (const char* old = std::getenv(name)) previous_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, previous_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::string previous_;
    bool had_ = false;
};
}  // namespace

TEST(ProfileFaults, AFullDiskAtStartKeepsTheProgressAndSavesOnceThereIsRoom) {
    ScratchMount disk("size=256k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why;
    const auto file = disk.path / "profile.db";
    saveProgress(file);
    // The disk is filled only after the progress is saved, as that save needs the room itself.
    ASSERT_GT(disk.fill(disk.path / "filler"), 0u);

    LogCapture log;
    auto s = PrefStore::open(file);
    expectProgress(*s, "full disk");
    EXPECT_EQ(log.count("the disk is full"), 1) << "one line says what is wrong";
    EXPECT_EQ(log.count("damaged"), 0);
    EXPECT_FALSE(anyDamagedCopy(disk.path));
    s->setInt("coins", 4300);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(log.count("the disk is full"), 1) << "said once, not at every save";
    // A failed flush does not take back the change: the new value stays readable and waits for the
    // next try.
    EXPECT_EQ(s->getInt("coins"), 4300);

    fs::remove(disk.path / "filler");
    EXPECT_TRUE(s->flush()) << "saving is tried again and works once there is room";
    EXPECT_EQ(log.count("works again"), 1);
    s.reset();
    auto again = PrefStore::open(file);
    EXPECT_EQ(again->getInt("coins"), 4300);
    EXPECT_EQ(again->getString("car"), "interceptor");
}

// Here the store is open and persistent before the disk fills, so the fault first shows at a save
// and not at the opening.
TEST(ProfileFaults, ADiskFillingUpDuringPlayLosesNothing) {
    ScratchMount disk("size=256k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why;
    const auto file = disk.path / "profile.db";
    saveProgress(file);
    auto s = PrefStore::open(file);
    ASSERT_TRUE(s->persistent());
    ASSERT_GT(disk.fill(disk.path / "filler"), 0u);

    LogCapture log;
    // 64 KiB cannot be stored beside the filler but fits on the 256 KiB disk once that is removed.
    // The small change to the coins waits along with it, and both must arrive.
    s->setString("paint", std::string(64 * 1024, 'p'));  // needs room that is not there
    s->setInt("coins", 5000);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(log.count("the disk is full"), 1);
    EXPECT_TRUE(s->hasPendingChanges());
    fs::remove(disk.path / "filler");
    EXPECT_TRUE(s->flush());
    s.reset();
    auto again = PrefStore::open(file);
    EXPECT_EQ(again->getInt("coins"), 5000);
    EXPECT_EQ(again->getString("paint").size(), 64u * 1024);
    EXPECT_EQ(again->getString("car"), "interceptor");
}

TEST(ProfileFaults, AnotherProgramHoldingTheProfileLockedLosesNothing) {
    struct Case {
        const char* what;
        const char* sql;
    };
    // Both cases leave coins written as 1 in an open transaction. A store that took up this
    // uncommitted value would show 1 instead of 4200.
    const Case cases[] = {
        {"holds the write lock", "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs(key, kind, ivalue) VALUES('coins', 0, 1)"},
        {"holds the whole file", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs(key, kind, ivalue) VALUES('coins', 0, 1)"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir.path / "profile.db";
        saveProgress(file);
        // Started after saveProgress, since its SQL needs the prefs table to exist and its lock
        // would stop that save.
        LockingProcess other(file, c.sql);
        ASSERT_TRUE(other.locked()) << c.what;

        LogCapture log;
        auto s = PrefStore::open(file);
        expectProgress(*s, c.what);
        EXPECT_EQ(log.count("damaged"), 0) << c.what;
        EXPECT_FALSE(anyDamagedCopy(dir.path)) << c.what;
        s->setInt("coins", 4400);
        EXPECT_FALSE(s->flush()) << c.what << ": the lock is still held";
        EXPECT_FALSE(s->flush()) << c.what;
        EXPECT_EQ(log.count("another program is using the file"), 1) << c.what << ": said once";
        EXPECT_TRUE(s->hasPendingChanges()) << c.what;

        // The child's uncommitted row vanishes with it, so the flush that follows meets the old
        // profile and writes 4400 over 4200.
        other.release();
        EXPECT_TRUE(s->flush()) << c.what << ": saving works once the other program lets go";
        s.reset();
        auto again = PrefStore::open(file);
        EXPECT_EQ(again->getInt("coins"), 4400) << c.what;
        EXPECT_EQ(again->getString("car"), "interceptor") << c.what;
    }
}

TEST(ProfileFaults, AReadOnlyFolderStillShowsTheProgressAndSavesOnceWritable) {
    ScratchMount disk("size=256k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why;
    const auto file = disk.path / "profile.db";
    saveProgress(file);
    // Taken before the folder is made read-only, to compare byte for byte after the failed save.
    const std::string before = contentsOf(file);
    ASSERT_TRUE(disk.setReadOnly(true)) << std::strerror(errno);

    LogCapture log;
    auto s = PrefStore::open(file);
    expectProgress(*s, "read-only folder");
    EXPECT_EQ(log.count("its folder cannot be written to"), 1);
    EXPECT_EQ(log.count("unreadable"), 0);
    EXPECT_EQ(log.count("damaged"), 0);
    s->setInt("coins", 4500);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(contentsOf(file), before) << "the file is left as it was";

    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_TRUE(s->flush());
    s.reset();
    EXPECT_EQ(PrefStore::open(file)->getInt("coins"), 4500);
}

TEST(ProfileFaults, AnOverLongDataFolderStillShowsTheProgress) {
    TempDir dir;
    const auto shortFolder = dir.path / "p";
    saveProgress(shortFolder / "profile.db");
    // SQLite cannot open a path this long, though the system can: move the folder there.
    const auto deep = dir.path / std::string(200, 'a') / std::string(200, 'b') / std::string(200, 'c');
    // Each name has 200 characters, within the 255 bytes that common Linux file systems allow for
    // one name; only the path as a whole, over 600, is too long.
    fs::create_directories(deep);
    const auto longFolder = deep / "p";
    fs::rename(shortFolder, longFolder);
    const auto file = longFolder / "profile.db";
    ASSERT_GT(file.string().size(), 600u);
    const std::string before = contentsOf(file);

    LogCapture log;
    auto s = PrefStore::open(file);
    expectProgress(*s, "over-long path");
    EXPECT_EQ(log.count("the data folder's path is too long"), 1);
    EXPECT_EQ(log.count("damaged"), 0);
    s->setInt("coins", 4600);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(log.count("the data folder's path is too long"), 1) << "said once";
    EXPECT_EQ(s->getInt("coins"), 4600) << "play goes on with the value in memory";
    EXPECT_EQ(contentsOf(file), before);
    EXPECT_FALSE(anyDamagedCopy(longFolder));

    // A first run there: nothing to read, and the game still starts.
    LogCapture fresh;
    // The message is said once for each store, not once for the process: this second store has to
    // log it again.
    auto empty = PrefStore::open(deep / "new" / "profile.db");
    EXPECT_FALSE(empty->hasKey("coins"));
    EXPECT_EQ(fresh.count("the data folder's path is too long"), 1);
}

// When the saved values cannot be read at all, the player starts afresh, and
// that fresh start must never be written over the progress on disk.
TEST(ProfileFaults, ProgressThatCouldNotBeReadIsNeverWrittenOver) {
    ScratchMount noTemp("size=64k");
    if (!noTemp.mounted()) GTEST_SKIP() << noTemp.why;
    // A temporary folder that exists but takes no files, used further down as TMPDIR.
    ASSERT_TRUE(noTemp.setReadOnly(true));
    TempDir dir;
    const auto file = dir.path / "profile.db";
    saveProgress(file);
    // The deletion is never committed, so the progress is back on disk as soon as this process
    // ends.
    LockingProcess other(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs");
    ASSERT_TRUE(other.locked());

    LogCapture log;
    std::unique_ptr<PrefStore> s;
    {
        // The variable is changed only while the store opens, which is when it looks for a way to
        // read the locked profile.
        ScopedEnv tmp("TMPDIR", noTemp.path.string());  // no private copy can be made either
        s = PrefStore::open(file);
    }
    EXPECT_FALSE(s->hasKey("coins"));
    EXPECT_FALSE(s->mayWrite());
    EXPECT_EQ(log.count("could not be read"), 1);
    s->setInt("coins", 10);
    // The lock is released before the flush, so the refusal comes from the store itself, which
    // never read the old values, and not from the lock.
    other.release();
    EXPECT_FALSE(s->flush()) << "a fresh start is not saved over progress it never saw";
    s.reset();
    expectProgress(*PrefStore::open(file), "after the run");
}

TEST(ProfileFaults, OddThingsUnderTheProfilesNameAreLeftAlone) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"another program's database", [](const fs::path& f) {
             // The table is called prefs as well but has other columns, so a matching table name
             // alone must not pass for a profile.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('x', 'y')", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir.path / "profile.db";
        c.make(file);
        // Noted before the store is opened: a FIFO or folder replaced by an ordinary file would
        // show as a changed type.
        const auto type = fs::status(file).type();
        LogCapture log;
        auto s = PrefStore::open(file);  // a FIFO must not block this
        EXPECT_FALSE(s->hasKey("coins")) << c.what;
        EXPECT_EQ(log.count("could not be read"), 1) << c.what;
        s->setInt("coins", 1);
        EXPECT_FALSE(s->flush()) << c.what;
        EXPECT_EQ(fs::status(file).type(), type) << c.what << " is still there";
        EXPECT_FALSE(anyDamagedCopy(dir.path)) << c.what;
    }
}
