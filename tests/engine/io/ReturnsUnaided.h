#pragma once
// Whether a call returns by itself or sits blocked on a FIFO: the call runs on
// its own thread, and if it has not returned within the grace period the FIFO
// gets a writer for a moment, which frees it, so a failing test fails instead
// of hanging. The grace period is a safety bound, not a speed target.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

inline bool returnsUnaided(const std::function<void()>& call, const std::filesystem::path& fifo,
                           std::chrono::seconds grace = std::chrono::seconds(10)) {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread worker([&] {
        call();
        done.set_value();
    });
    const bool unaided = returned.wait_for(grace) == std::future_status::ready;
    while (returned.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    worker.join();
    return unaided;
}
