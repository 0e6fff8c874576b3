// What a profile save costs the frame: with the file free, and while another
// program holds its write lock (the save then fails and is kept for later;
// it must give up within a few milliseconds, not stall the frame).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace {
// A second process holding the write lock until this object goes.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                              sqlite3_exec(db, "BEGIN EXCLUSIVE; DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK
                          ? 'y'
                          : 'n';
            if (write(ready[1], &ok, 1) != 1) _exit(1);
            while (read(release[0], &ok, 1) < 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char c = 'n';
        locked_ = read(ready[0], &c, 1) == 1 && c == 'y';
        close(ready[0]);
    }
    ~LockHolder() {
        if (pid_ <= 0) return;
        close(release_);
        waitpid(pid_, nullptr, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

void BM_ProfileFlush(benchmark::State& state) {
    TempDir dir;
    auto store = eng::PrefStore::open(dir.path / "profile.db");
    int n = 0;
    for (auto _ : state) {
        store->setInt("coins", ++n);
        if (!store->flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_ProfileFlush)->Unit(benchmark::kMillisecond);

void BM_ProfileFlushWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
    TempDir dir;
    const auto file = dir.path / "profile.db";
    {
        auto s = eng::PrefStore::open(file);
        s->setInt("coins", 1);
        s->flush();
    }
    auto store = eng::PrefStore::open(file);
    LockHolder other(file);
    if (!other.locked()) {
        state.SkipWithError("the second process could not take the lock");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        store->setInt("coins", ++n);
        if (store->flush()) state.SkipWithError("flush succeeded under the lock");
    }
}
BENCHMARK(BM_ProfileFlushWhileAnotherProgramHoldsTheLock)->Unit(benchmark::kMillisecond);
}  // namespace
