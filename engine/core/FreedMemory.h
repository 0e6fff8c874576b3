#pragma once
// Hands memory the allocator keeps but nothing uses back to the system. A
// scene build frees far more than it keeps (generation, merging, uploads),
// and the C library holds those pages until asked. Runs on a worker, one
// return at a time: the walk over the heap takes milliseconds.
#include <future>

namespace eng {

class FreedMemory {
public:
    FreedMemory() = default;
    ~FreedMemory();
    FreedMemory(const FreedMemory&) = delete;
    FreedMemory& operator=(const FreedMemory&) = delete;

    // Starts a return unless one is still running.
    void returnInBackground();

private:
    std::future<void> running_;
};

}  // namespace eng
