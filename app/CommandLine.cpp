#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace {
bool parseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!s[0] || *end) return false;
    out = int(v);
    return true;
}
}  // namespace

const char* CommandLine::usage() {
    return "Usage: patrolcity [options]\n"
           "  --help               show this help\n"
           "  --data-dir DIR       keep the saved profile and pictures in DIR\n"
           "  --headless           run without a window or renderer\n"
           "  --offscreen          render without a window (no display needed)\n"
           "  --screenshot FILE    save the last frame as a PNG (with --frames)\n"
           "  --fixed-dt S         every frame lasts S seconds (repeatable runs)\n"
           "  --touch              the mouse acts as a finger on the touch controls\n"
           "  --frames N           quit after N frames\n"
           "  --screen WxH         pretend the screen is W x H pixels\n"
           "  --dpi D              pretend the screen has D dots per inch\n"
           "  --scene NAME         start in scene NAME instead of the first one\n"
           "  --set KEY=VALUE      override a setting\n"
           "  --dump-state         print the saved-progress fields when quitting\n";
}

CommandLine CommandLine::parse(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                c.error = std::string(what) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--offscreen") {
            c.offscreen = true;
        } else if (a == "--touch") {
            c.touch = true;
        } else if (a == "--screenshot") {
            if (const char* v = next("--screenshot")) c.screenshot = v;
        } else if (a == "--fixed-dt") {
            if (const char* v = next("--fixed-dt")) {
                char* end = nullptr;
                c.fixedFrameTime = std::strtof(v, &end);
                if (*end || c.fixedFrameTime <= 0 || c.fixedFrameTime > 1) c.error = "--fixed-dt needs seconds between 0 and 1";
            }
        } else if (a == "--dump-state") {
            c.dumpState = true;
        } else if (a == "--data-dir") {
            if (const char* v = next("--data-dir")) c.dataDir = v;
        } else if (a == "--scene") {
            if (const char* v = next("--scene")) c.scene = v;
        } else if (a == "--set") {
            if (const char* v = next("--set")) c.settings.emplace_back(v);
        } else if (a == "--frames") {
            if (const char* v = next("--frames"); v && (!parseInt(v, c.frames) || c.frames < 0)) c.error = "--frames needs a number";
        } else if (a == "--dpi") {
            if (const char* v = next("--dpi")) {
                char* end = nullptr;
                c.dpi = std::strtof(v, &end);
                if (*end || c.dpi < 0) c.error = "--dpi needs a number";
            }
        } else if (a == "--screen") {
            if (const char* v = next("--screen")) {
                std::string_view s = v;
                auto x = s.find('x');
                if (x == std::string_view::npos || !parseInt(std::string(s.substr(0, x)).c_str(), c.screenWidth) ||
                    !parseInt(std::string(s.substr(x + 1)).c_str(), c.screenHeight) || c.screenWidth <= 0 || c.screenHeight <= 0)
                    c.error = "--screen needs WxH, for example 1280x720";
            }
        } else {
            c.error = "unknown option " + std::string(a);
        }
        if (!c.error.empty()) break;
    }
    return c;
}
