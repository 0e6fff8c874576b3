#pragma once
// The application's frame loop: pump events, step the runtime with the real
// (or a fixed) frame time, until quit or a frame count.
#include <string>

namespace eng {

class Platform;
class Runtime;

struct MainLoopOptions {
    int frames = 0;               // --frames N: stop after N frames (0: run until quit)
    double seconds = 0;           // stop after this long by the clock (0: no limit); for benchmarks
    std::string screenshotPath;   // --screenshot FILE: save the last frame as PNG
    float fixedFrameTime = 0.f;   // --fixed-dt S: every frame lasts S seconds (deterministic runs)
    bool printStartup = true;     // one line at the first frame: time since start, resident memory
    // Real-time runs wait out the rest of each frame's share of a second, so a
    // screen where nothing moves does not spin a core (0: no cap). Runs with
    // a fixed frame time are never held back.
    float maxFrameRate = 0.f;
    // While the view stands still (game time frozen behind a pause screen, or
    // a screen that said so with Renderer::markViewStill) and no event came for
    // `idleAfterSeconds`, at most this many frames a second, and a frame whose
    // 2D layer did not change is not drawn at all; any event lifts it (0: off).
    float idleFrameRate = 0.f;
    double idleAfterSeconds = 1.0;
};


// Reads --frames, --screenshot and --fixed-dt; leaves other arguments to the caller.
// Malformed values log a line and keep the default.
MainLoopOptions parseMainLoopOptions(int argc, const char* const* argv);

// Returns 0, or 1 when a requested screenshot could not be written.
int runMainLoop(Runtime& runtime, Platform& platform, const MainLoopOptions& options);

// Seconds since the process started (as near as the loop can tell).
double secondsSinceStart();

}  // namespace eng
