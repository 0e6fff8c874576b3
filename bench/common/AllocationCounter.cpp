#include "bench/common/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_tracing{false};
std::atomic<int> g_traceLeft{0};
thread_local bool t_inTrace = false;

void traceOne() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
    if (g_traceLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kRule[] = "--- allocation\n";
    (void)!write(2, kRule, sizeof kRule - 1);
    backtrace_symbols_fd(frames, n, 2);  // writes straight to the descriptor, no heap
    t_inTrace = false;
}

void* counted(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    traceOne();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

long bench::allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void bench::traceAllocations(bool on, int limit) {
    if (on) {
        // The first backtrace loads the unwinder, which allocates: do it now, not inside a traced frame.
        void* warm[2];
        t_inTrace = true;
        backtrace(warm, 2);
        t_inTrace = false;
        g_traceLeft.store(limit, std::memory_order_relaxed);
    }
    g_tracing.store(on, std::memory_order_relaxed);
}

// Counting operator new; the deletes pair with its malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
