#pragma once
// The application's frame loop: pump events, step the runtime with the real
// (or a fixed) frame time, until quit or a frame count.
#include <string>

namespace eng {

class Platform;
class Runtime;

struct MainLoopOptions {
    int frames = 0;               // --frames N: stop after N frames (0: run until quit)
    std::string screenshotPath;   // --screenshot FILE: save the last frame as PNG
    float fixedFrameTime = 0.f;   // --fixed-dt S: every frame lasts S seconds (deterministic runs)
    bool printStartup = true;     // one line at the first frame: time since start, resident memory
    // Real-time runs wait out the rest of each frame's share of a second, so a
    // screen where nothing moves does not spin a core (0: no cap). Runs with
    // a fixed frame time are never held back.
    float maxFrameRate = 0.f;
    // While game time stands still (a pause screen) and no event came for a
    // second, at most this many frames a second; any event lifts it (0: off).
    float idleFrameRate = 0.f;
};

// Reads --frames, --screenshot and --fixed-dt; leaves other arguments to the caller.
// Malformed values log a line and keep the default.
MainLoopOptions parseMainLoopOptions(int argc, const char* const* argv);

// Returns 0, or 1 when a requested screenshot could not be written.
int runMainLoop(Runtime& runtime, Platform& platform, const MainLoopOptions& options);

// Seconds since the process started (as near as the loop can tell).
double secondsSinceStart();

}  // namespace eng
