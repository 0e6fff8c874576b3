#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace eng {
namespace {

bool parseSize(std::string_view s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    auto whole = [](std::string_view part, int& out) {
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && p == part.data() + part.size();
    };
    int pw = 0, ph = 0;
    if (!whole(s.substr(0, x), pw) || !whole(s.substr(x + 1), ph)) return false;
    if (pw < 16 || ph < 16 || pw > 8192 || ph > 8192) return false;
    w = pw;
    h = ph;
    return true;
}

}  // namespace

PlatformOptions parsePlatformOptions(int argc, const char* const* argv) {
    PlatformOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--offscreen") o.mode = PlatformMode::Offscreen;
        else if (a == "--headless") o.mode = PlatformMode::Headless;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--no-vsync") o.vsync = false;
        else if (a == "--screen" && hasValue) {
            if (!parseSize(argv[++i], o.width, o.height))
                logLine(std::string("platform: --screen wants WIDTHxHEIGHT (16..8192), got '") + argv[i] + "'");
        } else if (a == "--dpi" && hasValue) {
            float d = 0;
            std::string_view v = argv[++i];
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
            if (ec == std::errc() && p == v.data() + v.size() && d >= 24.f && d <= 1200.f) o.dpi = d;
            else logLine(std::string("platform: --dpi wants 24..1200, got '") + argv[i] + "'");
        }
    }
    return o;
}

}  // namespace eng
