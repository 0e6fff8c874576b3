#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
// The whole text as a number within the type's range: no trailing text, no
// wrap-around ("99999999999"), no "nan" or "inf".
bool parseWhole(std::string_view s, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool parseFinite(std::string_view s, float& out) {
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

const char* CommandLine::usage() {
    return "Usage: patrolcity [options]\n"
           "  --help               show this help\n"
           "  --data-dir DIR       keep the saved profile and pictures in DIR\n"
           "  --verbose            also show the log on the console; it is always written to\n"
           "                       patrolcity.log in the data folder (by default\n"
           "                       ~/.local/share/patrolcity), the run before kept as patrolcity.log.1\n"
           "  --fullscreen         start in full screen (F11 switches while playing)\n"
           "  --headless           run without a window or renderer\n"
           "  --offscreen          render without a window (no display needed)\n"
           "  --screenshot FILE    save the last frame as a PNG (with --frames)\n"
           "  --fixed-dt S         every frame lasts S seconds (repeatable runs)\n"
           "  --touch              the mouse acts as a finger on the touch controls\n"
           "  --frames N           quit after N frames\n"
           "  --max-fps N          draw at most N frames a second (default 60, 0: no cap)\n"
           "  --screen WxH         pretend the screen is W x H pixels\n"
           "  --dpi D              pretend the screen has D dots per inch\n"
           "  --scene NAME         start in scene NAME instead of the first one: Consent, Menu,\n"
           "                       Garage, FreeFlight, ProvingGround or Demo\n"
           "  --set KEY=VALUE      override a setting\n"
           "  --dump-state         print the saved-progress fields when quitting\n"
           "  --stats              print frame time, fps, allocations per frame and memory once a second\n";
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
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--offscreen") {
            c.offscreen = true;
        } else if (a == "--touch") {
            c.touch = true;
        } else if (a == "--screenshot") {
            if (const char* v = next("--screenshot")) c.screenshot = v;
        } else if (a == "--fixed-dt") {
            if (const char* v = next("--fixed-dt"); v && (!parseFinite(v, c.fixedFrameTime) || c.fixedFrameTime <= 0 || c.fixedFrameTime > 1))
                c.error = "--fixed-dt needs seconds between 0 and 1";
        } else if (a == "--dump-state") {
            c.dumpState = true;
        } else if (a == "--stats") {
            c.stats = true;
        } else if (a == "--data-dir") {
            if (const char* v = next("--data-dir")) c.dataDir = v;
        } else if (a == "--scene") {
            if (const char* v = next("--scene")) c.scene = v;
        } else if (a == "--set") {
            if (const char* v = next("--set")) c.settings.emplace_back(v);
        } else if (a == "--frames") {
            if (const char* v = next("--frames"); v && (!parseWhole(v, c.frames) || c.frames < 0))
                c.error = "--frames needs a whole number from 0 to 2147483647";
        } else if (a == "--max-fps") {
            if (const char* v = next("--max-fps"); v && (!parseWhole(v, c.maxFps) || c.maxFps < 0 || c.maxFps > 1000))
                c.error = "--max-fps needs a whole number from 0 to 1000";
        } else if (a == "--dpi") {
            if (const char* v = next("--dpi"); v && (!parseFinite(v, c.dpi) || c.dpi < 0)) c.error = "--dpi needs a number of dots per inch";
        } else if (a == "--screen") {
            if (const char* v = next("--screen")) {
                const std::string_view s = v;
                const auto x = s.find('x');
                if (x == std::string_view::npos || !parseWhole(s.substr(0, x), c.screenWidth) || !parseWhole(s.substr(x + 1), c.screenHeight) ||
                    c.screenWidth <= 0 || c.screenHeight <= 0) {
                    c.error = "--screen needs WxH, for example 1280x720";
                } else {
                    // Off screen the size becomes a buffer of that many pixels.
                    c.screenWidth = std::min(c.screenWidth, kMaxScreenSide);
                    c.screenHeight = std::min(c.screenHeight, kMaxScreenSide);
                }
            }
        } else {
            c.error = "unknown option " + std::string(a);
        }
        if (!c.error.empty()) break;
    }
    return c;
}
