// CPU used by the game's own frame loop while nothing is touched: the main
// menu, and the city's pause menu (game time frozen), drawn off screen, each
// beside a bare engine drawing an empty scene in the same process; without
// the frame cap and with the game's default cap (measured after some seconds
// without input, as a player leaves a screen); and standing in the city,
// where traffic still moves and only the cap saves. Prints percent of one core.
// After each capped run it checks that the picture the loop kept on screen
// is the one a fresh frame draws (--shots DIR also saves both as PNG).
//   bench_idle [--seconds S] [--rounds N] [--shots DIR] (Google Benchmark flags are ignored)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/ApplicationEvents.h"
#include "app/EventDelivery.h"
#include "content/menu/PublisherConnection.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/ui/ManageGUI.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kGameCap = 60.f;      // the app's default --max-fps
constexpr float kGameIdleCap = 2.f;   // and its rate behind a pause screen

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

struct Load {
    double percentOfCore = 0;
    double fps = 0;
};

// Nothing touched for this long: the menu has come to rest (4 s) and the
// loop has seen a second without events.
constexpr double kSettleSeconds = 6.0;

// Runs the real main loop for `seconds` and reports what it cost.
Load measure(eng::Runtime& rt, eng::Platform& platform, float cap, float seconds) {
    eng::MainLoopOptions o;
    o.printStartup = false;
    o.maxFrameRate = cap;
    o.idleFrameRate = cap > 0.f ? kGameIdleCap : 0.f;
    o.frames = 10;  // warm-up: caches, first uploads
    eng::runMainLoop(rt, platform, o);
    if (cap > 0.f) {
        o.frames = 0;
        o.seconds = kSettleSeconds;
        eng::runMainLoop(rt, platform, o);
        o.seconds = seconds;
    } else {
        // Uncapped frames are counted from a short trial: a run by the clock
        // would queue more frames than the software driver can draw for a while.
        o.frames = 30;
        const auto t0 = Clock::now();
        eng::runMainLoop(rt, platform, o);
        const double trial = std::chrono::duration<double>(Clock::now() - t0).count() / 30.0;
        o.frames = std::clamp(int(seconds / trial), 6, 3000);
    }
    const long f0 = eng::Time::frameCount();
    const double c0 = cpuSeconds();
    const auto t0 = Clock::now();
    eng::runMainLoop(rt, platform, o);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const Load load{100.0 * (cpuSeconds() - c0) / wall, double(eng::Time::frameCount() - f0) / wall};
    platform.renderer().finish();  // nothing left queued for the next run
    return load;
}

// Largest difference of one channel between two frames (255 for a different size).
int largestDifference(const eng::Image& a, const eng::Image& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return 255;
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) most = std::max(most, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return most;
}

// What the screen holds after the idle run, against one frame drawn now.
int keptAgainstFresh(eng::Runtime& rt, eng::Platform& platform, const std::string& shotsDir, const char* name) {
    eng::Renderer& renderer = platform.renderer();
    const eng::Image kept = renderer.readFrame();
    renderer.requestCapture();
    rt.step(1.f / 60.f);
    const eng::Image fresh = renderer.takeCapture();
    if (!shotsDir.empty()) {
        eng::Platform::savePng(kept, shotsDir + "/" + name + "-kept.png");
        eng::Platform::savePng(fresh, shotsDir + "/" + name + "-fresh.png");
    }
    return largestDifference(kept, fresh);
}

void buildEmptyScene() {
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->AddComponent<eng::Camera>();
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 3.f;
    int rounds = 2;
    std::string shotsDir;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::stof(argv[++i]);
        else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::stoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) shotsDir = argv[++i];
    }
    const auto dataDir = std::filesystem::temp_directory_path() / ("bench-idle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    eng::Prefs::open(dataDir / "profile.db");
    eng::Prefs::SetInt("YinSi", 1);
    eng::Prefs::SetInt("Yinsi", 1);  // a player who agreed: the menu shows its 3D set

    int rc = 0;
    {
        eng::Runtime rt;
        eng::PlatformOptions po;
        po.mode = eng::PlatformMode::Offscreen;
        po.fallBack = false;
        eng::Platform platform;
        if (!platform.open(po)) {
            std::fprintf(stderr, "bench_idle: no off-screen GL\n");
            return 1;
        }
        platform.attach(rt);
        eng::InputSystem input;
        eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
        eng::UiSystem ui;
        eng::PhysicsWorld physics;
        rt.addModule(&physics);
        ApplicationEvents lifecycle(rt);
        eng::InputInjector inject(input, EventDelivery(input, ui, lifecycle));
        content::registerGameScenes(rt);
        content::connectPublisherBridge();
        rt.registerScene("BenchEmpty", 90, buildEmptyScene);

        struct Case {
            const char* name;
            const char* scene;
            bool pause;
            bool still;  // nothing on screen moves once settled: the loop may keep its picture
        };
        // Standing in the city, traffic and the clock still move: the cap is what saves the CPU there.
        const Case cases[] = {{"empty scene (baseline)", "BenchEmpty", false, true},
                              {"main menu", "Menu", false, true},
                              {"city, paused", "FreeFlight", true, true},
                              {"city, standing", "FreeFlight", false, false}};
        constexpr int kCases = int(std::size(cases));
        std::vector<Load> results[kCases][2];
        int keptDifference[kCases] = {};
        for (int round = 0; round < rounds; ++round) {
            for (int k = 0; k < kCases; ++k) {
                const Case& c = cases[k];
                eng::Time::setTimeScale(1);  // leaving the pause menu does the same
                rt.loadSceneNow(c.scene);
                rt.runFrames(3, 1.f / 60.f);
                if (c.pause) {
                    ManageGUI* layout = eng::FindObjectOfType<ManageGUI>();
                    if (!layout) {
                        std::fprintf(stderr, "bench_idle: the city has no control layout\n");
                        return 1;
                    }
                    const eng::Vec2 p = layout->rectPause.center();
                    const eng::Vec2 at{p.x, float(eng::Screen::height()) - p.y};
                    inject.pressMouseButton(0, at);
                    rt.runFrames(1, 1.f / 60.f);
                    inject.releaseMouseButton(0, at);
                    rt.runFrames(2, 1.f / 60.f);
                    if (Config::Step != Config::stepPause) {
                        std::fprintf(stderr, "bench_idle: the pause button did not pause (Step %d)\n", Config::Step);
                        return 1;
                    }
                }
                // Interleaved: uncapped, capped.
                results[k][0].push_back(measure(rt, platform, 0.f, seconds));
                results[k][1].push_back(measure(rt, platform, kGameCap, seconds));
                const char* shot = k == 0 ? "empty" : k == 1 ? "menu" : "pause";
                if (c.still) keptDifference[k] = std::max(keptDifference[k], keptAgainstFresh(rt, platform, shotsDir, shot));
            }
        }
        auto best = [](const std::vector<Load>& v) {
            Load b = v.front();
            for (const Load& l : v)
                if (l.percentOfCore < b.percentOfCore) b = l;
            return b;
        };
        std::printf("idle CPU, off screen %dx%d, least of %d rounds of %.0f s (percent of one core, frames per second)\n",
                    eng::Screen::width(), eng::Screen::height(), rounds, double(seconds));
        std::printf("%-24s %16s %16s %12s\n", "", "no cap", "cap 60 (2 idle)", "vs baseline");
        const Load base = best(results[0][1]);
        for (int k = 0; k < kCases; ++k) {
            const Load free = best(results[k][0]), capped = best(results[k][1]);
            std::printf("%-24s %7.1f%% %5.0ffps %7.1f%% %5.0ffps %11.2fx\n", cases[k].name, free.percentOfCore, free.fps,
                        capped.percentOfCore, capped.fps, capped.percentOfCore / std::max(0.1, base.percentOfCore));
            if (!cases[k].still) continue;
            if (k > 0) std::printf("%-24s goal under 10%% of a core: %s\n", "", capped.percentOfCore < 10.0 ? "met" : "NOT met");
            std::printf("%-24s picture kept while idle vs a fresh frame: largest channel difference %d%s\n", "",
                        keptDifference[k], keptDifference[k] <= 2 ? " (same)" : " (DIFFERENT)");
        }
        Config::guiskin.reset();
        eng::Assets::clearCache();
        platform.detach();
    }
    eng::Prefs::close();
    std::filesystem::remove_all(dataDir);
    return rc;
}
