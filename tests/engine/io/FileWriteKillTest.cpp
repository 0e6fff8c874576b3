// A process killed at a random moment in a stream of whole-file writes leaves
// either the previous complete file or the new complete one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "engine/io/FileIO.h"
#include "tests/engine/prefs/TempDir.h"

using namespace eng;

namespace {
// Version n: [n][length][bytes derived from n]; lengths vary so a torn or
// mixed file cannot pass for a whole one.
std::vector<std::uint8_t> payload(std::uint64_t n) {
    const std::uint64_t length = 1000 + (n * 7919) % 150000;
    std::vector<std::uint8_t> out(16 + length);
    std::memcpy(out.data(), &n, 8);
    std::memcpy(out.data() + 8, &length, 8);
    for (std::uint64_t i = 0; i < length; ++i) out[16 + i] = std::uint8_t((i * 31 + n * 17) ^ (i >> 8));
    return out;
}

// The version the file holds, or -1 when it is torn.
long long versionOf(const std::vector<std::uint8_t>& file) {
    if (file.size() < 16) return -1;
    std::uint64_t n = 0;
    std::memcpy(&n, file.data(), 8);
    return file == payload(n) ? static_cast<long long>(n) : -1;
}

[[noreturn]] void writer(const std::filesystem::path& file, std::uint64_t start, int fd) {
    for (std::uint64_t n = start;; ++n) {
        if (!writeFileAtomic(file, payload(n))) _exit(3);
        if (write(fd, &n, sizeof n) != sizeof n) _exit(4);
    }
}
}  // namespace

TEST(FileWriteKill, SigkillNeverLeavesATornFile) {
    TempDir dir;
    const auto file = dir.path / "texture.jpg";
    std::mt19937 rng(4242);
    long long stored = -1;  // version on disk before this round (-1: no file yet)
    int advanced = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::uint64_t start = std::uint64_t(stored + 1);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writer(file, start, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 20000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        long long reported = stored;
        std::uint64_t v;
        while (read(fds[0], &v, sizeof v) == sizeof v) reported = static_cast<long long>(v);
        close(fds[0]);

        const auto bytes = readFile(file);
        if (!bytes) {
            ASSERT_EQ(reported, -1) << "a completed write vanished";
            continue;
        }
        const long long onDisk = versionOf(*bytes);
        ASSERT_NE(onDisk, -1) << "torn file after round " << round << " (" << bytes->size() << " bytes)";
        // The kill may land between the rename and the report.
        ASSERT_TRUE(onDisk == reported || onDisk == reported + 1) << "on disk " << onDisk << ", reported " << reported;
        advanced += onDisk > stored;
        stored = onDisk;
    }
    EXPECT_GT(advanced, 0) << "no write ever completed: nothing was exercised";
}
