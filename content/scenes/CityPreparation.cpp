#include "content/scenes/CityPreparation.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "content/freeflight/CityLayoutCache.h"

namespace content {
namespace {
std::thread g_worker;
std::atomic<bool> g_done{false};

void joinWorker() {
    if (g_worker.joinable()) g_worker.join();
}
}  // namespace

void prepareCityInBackground() {
    static std::once_flag started;
    std::call_once(started, [] {
        // cityLayout() builds its value once, thread-safely: a main-thread
        // caller that comes first, or meanwhile, simply waits for it.
        g_worker = std::thread([] {
            cityLayout();
            g_done = true;
        });
        // Before the thread object's own destructor, which would end the process while it runs.
        std::atexit(joinWorker);
    });
}

bool cityPrepared() { return g_done; }

void waitForPreparedCity() { joinWorker(); }

}  // namespace content
