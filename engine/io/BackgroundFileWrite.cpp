#include "engine/io/BackgroundFileWrite.h"

#include <chrono>
#include <span>

#include "engine/core/Log.h"
#include "engine/io/FileIO.h"

namespace eng {

BackgroundFileWrite::~BackgroundFileWrite() { wait(); }

void BackgroundFileWrite::collect() {
    if (!running_.valid()) return;
    bool ok = false;
    try {
        ok = running_.get();
    } catch (const std::exception& e) {
        logLine(std::string("Background file write failed: ") + e.what());
    }
    unanswered_ = true;
    allWritten_ = allWritten_ && ok;
}

void BackgroundFileWrite::wait() { collect(); }

void BackgroundFileWrite::start(std::filesystem::path file, std::vector<std::uint8_t> bytes) {
    collect();
    try {
        running_ = std::async(std::launch::async, [file = std::move(file), bytes = std::move(bytes)] {
            return writeFileAtomic(file, std::span<const std::uint8_t>(bytes));
        });
    } catch (const std::system_error& e) {
        // No thread to be had: a failed write, reported like any other.
        logLine(std::string("Background file write could not start: ") + e.what());
        unanswered_ = true;
        allWritten_ = false;
    }
}

std::optional<bool> BackgroundFileWrite::poll() {
    if (running_.valid()) {
        if (running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
        collect();
    }
    if (!unanswered_) return std::nullopt;
    const bool ok = allWritten_;
    unanswered_ = false;
    allWritten_ = true;
    return ok;
}

}  // namespace eng
