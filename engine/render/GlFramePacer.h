#pragma once
// Keeps the CPU at most one frame ahead of the GPU. A driver that queues
// frames without bound (a software rasteriser drawing off screen, or any
// driver while the game outruns it) holds every queued frame's commands in
// memory and delays input by as many frames; a fence per frame bounds both.
#include <array>
#include <cstddef>

namespace eng {

class GlFramePacer {
public:
    GlFramePacer() = default;
    ~GlFramePacer();
    GlFramePacer(const GlFramePacer&) = delete;
    GlFramePacer& operator=(const GlFramePacer&) = delete;

    // After a frame's last command: marks it, then waits until the frame
    // before it is done.
    void frameSubmitted();

private:
    static constexpr std::size_t kFramesAhead = 1;
    std::array<void*, kFramesAhead + 1> fences_{};  // GLsync, oldest at [next_]
    std::size_t next_ = 0;
};

}  // namespace eng
