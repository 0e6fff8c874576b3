#include "app/Signals.h"

#include <signal.h>

#include <atomic>

namespace {
// The signal may land on any thread (the web worker's, the audio's): a
// lock-free atomic is both safe in a handler and seen by the frame thread.
std::atomic<bool> g_stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

// Only a flag here: the frame thread acts on it at the next frame.
void onStopSignal(int) { g_stopRequested.store(true, std::memory_order_relaxed); }

void install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call returns early instead of holding up the
    // quit. SA_RESETHAND: the next signal has the default effect.
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, &previous);
}
}  // namespace

Signals::Signals(eng::Runtime& runtime) : runtime_(runtime) {
    g_stopRequested.store(false, std::memory_order_relaxed);
    install(SIGTERM, g_previousTerm);
    install(SIGINT, g_previousInt);
    runtime_.addModule(this);
}

Signals::~Signals() {
    runtime_.removeModule(this);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
}

void Signals::beginFrame() {
    if (g_stopRequested.load(std::memory_order_relaxed)) runtime_.requestQuit();
}
