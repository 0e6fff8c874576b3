// A process killed in the middle of a stream of writes and flushes leaves the
// store intact, holding exactly the values of its last completed flush.
// PREFS_KILL_ROUNDS sets how many kills (25 when unset; scripts/run-prefs-kill-test.sh).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>
#include <thread>

#include "TempDir.h"
#include "engine/io/PrefStore.h"

using namespace eng;

namespace {
constexpr int kKeys = 12;

int killRounds() {
    const char* text = std::getenv("PREFS_KILL_ROUNDS");
    int rounds = 25;
    if (!text || !*text) return rounds;
    const std::string_view s = text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), rounds);
    return ec == std::errc() && end == s.data() + s.size() && rounds > 0 ? rounds : 25;
}

// Child: flush n writes every key with n; after each flush it reports n on the pipe.
[[noreturn]] void writer(const std::filesystem::path& file, int fd) {
    auto s = PrefStore::open(file);
    int n = s->getInt("n", 0);
    for (;;) {
        ++n;
        for (int k = 0; k < kKeys; ++k) {
            s->setInt("k" + std::to_string(k), n);
            s->setString("s" + std::to_string(k), std::string(std::size_t(50 + (n % 7) * 40), char('a' + n % 26)));
        }
        s->setInt("n", n);
        if (!s->flush()) _exit(3);
        if (write(fd, &n, sizeof n) != sizeof n) _exit(4);
        s->setInt("n", -1);  // set but never flushed before the next round overwrites it
    }
}
}  // namespace

TEST(PrefStoreKill, SigkillNeverTearsTheStore) {
    TempDir dir;
    auto file = dir.path / "profile.db";
    std::mt19937 rng(12345);
    const int kills = killRounds();
    int rounds = 0;
    int stored = 0;  // what the store held before this round's writer started
    for (int iter = 0; iter < kills; ++iter) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writer(file, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        int last = stored, v;
        while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
        close(fds[0]);

        auto s = PrefStore::open(file);
        int n = s->getInt("n", 0);
        ASSERT_GE(n, 0) << "an unflushed value reached the disk";
        // The kill may land after the commit and before the report.
        EXPECT_TRUE(n == last || n == last + 1) << "stored " << n << ", last reported " << last;
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(s->getInt("k" + std::to_string(k), -7), n == 0 ? -7 : n) << "torn flush at key " << k;
            if (n > 0) {
                ASSERT_EQ(s->getString("s" + std::to_string(k)), std::string(std::size_t(50 + (n % 7) * 40), char('a' + n % 26)));
            }
        }
        rounds += n > stored;
        stored = n;
    }
    EXPECT_GT(rounds, 0) << "no flush ever completed: the test did not exercise anything";
    std::cout << kills << " kills of a writer mid-flush, " << rounds << " of them after new flushes (" << stored
              << " flushes in all); every reopened store held exactly its last flush\n";
}
