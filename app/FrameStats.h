#pragma once
// --stats: once a second a console line with the frame time, the frames per
// second, the heap allocations per frame and the resident memory. Nothing
// here allocates, so the line does not count itself.
#include <chrono>
#include <cstddef>
#include <functional>

#include "engine/scene/Runtime.h"

struct FrameStatsFigures {
    double msPerFrame = 0;
    double fps = 0;
    double allocationsPerFrame = 0;
    double residentMiB = 0;
};

// Frames gathered into periods of `periodSeconds`; the clock and the
// allocation counter are the caller's, so a test can drive it.
class FrameStatsWindow {
public:
    explicit FrameStatsWindow(double periodSeconds = 1.0) : period_(periodSeconds) {}
    // A frame ended at `seconds` with the counter at `allocations`. True when
    // a period closed: `out` then holds its figures (resident memory left 0).
    bool frameEnded(double seconds, long allocations, FrameStatsFigures& out);
    // The counter moved by the caller between periods (its own print): not a frame's.
    void rebase(long allocations) { startAllocations_ = allocations; }

private:
    double period_;
    bool started_ = false;
    double startSeconds_ = 0;
    long startAllocations_ = 0;
    long frames_ = 0;
};

// "stats: 16.7 ms/frame, 60.0 fps, 0.00 allocations/frame, 180 MiB resident"
int formatFrameStats(const FrameStatsFigures& f, char* out, std::size_t size);

// Resident memory of this process from /proc/self/statm (0 when unreadable).
double residentMiBNow();

// The engine module that prints the line at the end of every period.
class FrameStatsModule : public eng::EngineModule {
public:
    explicit FrameStatsModule(std::function<long()> allocationCounter) : allocations_(std::move(allocationCounter)) {}
    void endFrame() override;

private:
    using Clock = std::chrono::steady_clock;
    std::function<long()> allocations_;
    Clock::time_point start_ = Clock::now();
    FrameStatsWindow window_;
};
