// The game binary asked to stop with SIGTERM or Ctrl+C ends as when its
// window is closed: an orderly shutdown, the profile closed cleanly, status 0.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "../engine/prefs/TempDir.h"

namespace {
class RunningGame {
public:
    explicit RunningGame(const std::string& dataDir) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            close(out[1]);
            unsetenv("GAME_LOG_QUIET");  // the start-up line (on the console with --verbose) says when the frame loop runs
            execl(GAME_BINARY, GAME_BINARY, "--verbose", "--headless", "--frames", "2000000000", "--scene", "FreeFlight", "--data-dir",
                  dataDir.c_str(), "--dump-state", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        fd_ = out[0];
    }
    ~RunningGame() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }

    // Reads output until `text` shows or the output ends; the bound only keeps a broken run from hanging the test.
    bool waitFor(const std::string& text, std::chrono::seconds bound = std::chrono::seconds(120)) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (output.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !readSome(int(left))) return false;
        }
        return true;
    }

    // Sends the signal and waits for the exit; the output is read to its end.
    int stopWith(int sig) {
        kill(pid_, sig);
        while (readSome(120000)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    std::string output;

private:
    bool readSome(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return false;
        output.append(buf, std::size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
};
}  // namespace

TEST(AppSignals, TermOrCtrlCEndsTheGameLikeClosingTheWindow) {
    for (int sig : {SIGTERM, SIGINT}) {
        TempDir dir;
        RunningGame game(dir.path.string());
        ASSERT_TRUE(game.waitFor("startup: first frame")) << strsignal(sig) << "\n" << game.output;
        const int status = game.stopWith(sig);
        ASSERT_TRUE(WIFEXITED(status)) << strsignal(sig) << ": ended by the signal itself\n" << game.output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << strsignal(sig) << "\n" << game.output;
        EXPECT_NE(game.output.find("saved.coins="), std::string::npos) << strsignal(sig) << ": the shutdown did not run\n" << game.output;
        EXPECT_TRUE(std::filesystem::exists(dir.path / "profile.db")) << strsignal(sig);
        EXPECT_FALSE(std::filesystem::exists(dir.path / "profile.db-wal")) << strsignal(sig) << ": the profile was not closed";
    }
}
