#pragma once
// An atomic whole-file write (writeFileAtomic) run on a worker thread, so a
// caller on the frame loop does not wait for the disk's syncs. One write at
// a time: a new one first waits for the one before, so writes to the same
// file land in the order they were asked for. The crash promise is the
// atomic write's: the old file or the new one, never a torn one.
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <vector>

namespace eng {

class BackgroundFileWrite {
public:
    BackgroundFileWrite() = default;
    ~BackgroundFileWrite();  // waits for the pending write
    BackgroundFileWrite(const BackgroundFileWrite&) = delete;
    BackgroundFileWrite& operator=(const BackgroundFileWrite&) = delete;

    // Waits for the previous write, then starts this one.
    void start(std::filesystem::path file, std::vector<std::uint8_t> bytes);
    // Once the last write has finished: whether every write since the last
    // answer reached the disk (a failure is never swallowed by a later
    // success). Nothing while one is still running or when none is unanswered.
    std::optional<bool> poll();
    // Waits for the pending write; its answer stays for poll().
    void wait();

private:
    void collect();
    std::future<bool> running_;
    bool unanswered_ = false;
    bool allWritten_ = true;
};

}  // namespace eng
