#include "engine/platform/MainLoop.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
// Static initialisation runs before main(): close enough to the process start.
const Clock::time_point g_start = Clock::now();
// A kept picture is drawn afresh this often: a window uncovered on a desktop
// without a compositor sends no event the loop hears, and would stay damaged.
constexpr double kKeptPictureRefreshSeconds = 3.0;

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

double secondsSinceStart() { return std::chrono::duration<double>(Clock::now() - g_start).count(); }

MainLoopOptions parseMainLoopOptions(int argc, const char* const* argv) {
    MainLoopOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--frames" && hasValue) {
            int n = 0;
            if (parseNumber(argv[++i], n) && n >= 0) o.frames = n;
            else logLine(std::string("main loop: --frames wants a whole number, got '") + argv[i] + "'");
        } else if (a == "--screenshot" && hasValue) {
            o.screenshotPath = argv[++i];
        } else if (a == "--fixed-dt" && hasValue) {
            float s = 0;
            if (parseNumber(argv[++i], s) && s > 0.f && s <= 1.f) o.fixedFrameTime = s;
            else logLine(std::string("main loop: --fixed-dt wants seconds in (0, 1], got '") + argv[i] + "'");
        }
    }
    return o;
}

int runMainLoop(Runtime& rt, Platform& platform, const MainLoopOptions& o) {
    Renderer& renderer = platform.renderer();
    bool wantShot = !o.screenshotPath.empty();
    if (wantShot && !platform.hasGL()) logLine("main loop: headless, --screenshot cannot be taken");
    int frame = 0;
    Clock::time_point last = Clock::now();
    const Clock::time_point stopAt = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    bool stillLastFrame = false;  // the view stood still in the frame before
    std::uint64_t shown = renderer.framesShown();
    Clock::time_point shownAt = last;
    // Once a new scene's first frames are drawn (its static meshes uploaded
    // and their arrays freed), what its build freed goes back to the system.
    constexpr int kFramesBeforeMemoryReturn = 30;
    FreedMemory freed;
    std::uint64_t scenesBuilt = 0;
    int framesToMemoryReturn = -1;
    while (!rt.quitRequested()) {
        if (!platform.pumpEvents()) break;
        bool lastFrame = (o.frames > 0 && frame + 1 >= o.frames) || (o.seconds > 0 && Clock::now() >= stopAt);
        if (lastFrame && wantShot) renderer.requestCapture();
        Clock::time_point now = Clock::now();
        float dt = o.fixedFrameTime > 0.f ? o.fixedFrameTime : std::chrono::duration<float>(now - last).count();
        last = now;
        const bool quiet = platform.secondsSinceLastEvent() > o.idleAfterSeconds;
        const bool fresh = std::chrono::duration<double>(now - shownAt).count() < kKeptPictureRefreshSeconds;
        // Only a view that already stood still in the frame before may keep its picture.
        renderer.setKeepUnchangedFrames(o.idleFrameRate > 0.f && o.fixedFrameTime <= 0.f && quiet && fresh &&
                                        (Time::timeScale() == 0.f || stillLastFrame));
        Renderer::takeViewStillMark();
        rt.step(frame == 0 && o.fixedFrameTime <= 0.f ? 1.f / 60.f : dt);
        stillLastFrame = Renderer::takeViewStillMark();
        if (rt.scenesBuilt() != scenesBuilt) {
            scenesBuilt = rt.scenesBuilt();
            framesToMemoryReturn = kFramesBeforeMemoryReturn;
        } else if (framesToMemoryReturn > 0 && --framesToMemoryReturn == 0) {
            freed.returnInBackground();
        }
        renderer.setKeepUnchangedFrames(false);
        if (renderer.framesShown() != shown) {
            shown = renderer.framesShown();
            shownAt = now;
        }
        if (frame == 0 && o.printStartup) {
            char line[160];
            std::snprintf(line, sizeof line, "startup: first frame %.0f ms after start, %.0f MiB resident, %s",
                          secondsSinceStart() * 1000.0, residentMiB(),
                          platform.mode() == PlatformMode::Windowed ? "windowed"
                          : platform.mode() == PlatformMode::Offscreen ? "off screen" : "headless");
            logLine(line);
        }
        ++frame;
        if (lastFrame) break;
        if (o.fixedFrameTime > 0.f) continue;
        float rate = o.maxFrameRate;
        const bool idle = (Time::timeScale() == 0.f || stillLastFrame) && platform.secondsSinceLastEvent() > o.idleAfterSeconds;
        if (idle && o.idleFrameRate > 0.f) rate = rate > 0.f ? std::min(rate, o.idleFrameRate) : o.idleFrameRate;
        if (rate <= 0.f) continue;
        const Clock::time_point next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // Idle, the player's next move ends the wait at once; otherwise the frame's share of a second does.
        if (idle) platform.waitForEvent(std::chrono::duration<double>(next - Clock::now()).count());
        else std::this_thread::sleep_until(next);
    }
    if (!wantShot) return 0;
    if (!renderer.hasCapture()) {
        logLine("main loop: no frame was captured for " + o.screenshotPath);
        return 1;
    }
    if (!Platform::savePng(renderer.takeCapture(), o.screenshotPath)) return 1;
    logLine("main loop: screenshot written to " + o.screenshotPath);
    return 0;
}

}  // namespace eng
