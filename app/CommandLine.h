#pragma once
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool offscreen = false;
    bool touch = false;
    std::string screenshot;
    float fixedFrameTime = 0;
    int frames = -1;  // run until quit
    int screenWidth = 0, screenHeight = 0;
    float dpi = 0;
    std::string dataDir;
    std::string scene;
    bool dumpState = false;
    std::vector<std::string> settings;  // --set key=value
    std::string error;

    static CommandLine parse(int argc, char** argv);
    static const char* usage();
};
