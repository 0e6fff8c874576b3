#include "engine/core/FreedMemory.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

FreedMemory::~FreedMemory() {
    if (running_.valid()) running_.wait();
}

bool FreedMemory::returnInBackground() {
    if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    running_ = std::async(std::launch::async, [] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
    return true;
}

}  // namespace eng
