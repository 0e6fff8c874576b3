#include "engine/core/FreedMemory.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

FreedMemory::~FreedMemory() {
    if (running_.valid()) running_.wait();
}

void FreedMemory::returnInBackground() {
    if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    running_ = std::async(std::launch::async, [] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

}  // namespace eng
