#pragma once
#include <optional>
#include <string>
#include <vector>

// The game's options. Numbers are refused when they are not whole or finite
// as asked, or do not fit; --screen sides are capped at kMaxScreenSide.
struct CommandLine {
    static constexpr int kMaxScreenSide = 8192;
    // In the data folder; the run before is kept with ".1" added.
    static constexpr const char* kLogFileName = "patrolcity.log";

    bool help = false;
    bool headless = false;
    bool offscreen = false;
    bool touch = false;
    std::string screenshot;
    float fixedFrameTime = 0;
    int frames = -1;  // run until quit
    int maxFps = 60;  // real-time frames per second at most; 0: no cap
    int screenWidth = 0, screenHeight = 0;  // at most kMaxScreenSide each
    float dpi = 0;
    std::string dataDir;
    std::string scene;
    bool dumpState = false;
    bool verbose = false;     // the log also on the console
    bool fullscreen = false;  // start in full screen
    bool stats = false;  // a line a second: frame time, fps, allocations per frame, resident memory
    std::vector<std::string> settings;  // --set key=value
    std::string error;

    static CommandLine parse(int argc, char** argv);
    static const char* usage();
};
