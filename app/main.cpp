// The game's entry point: command line, engine start, scene registration, loop.
#include <chrono>
#include <cstdio>

#include "app/CommandLine.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"

namespace {
void dumpState() {
    std::printf("COINS=%d\nRANK=%d\nCAR=%d\nQuality=%d\nPadMode=%d\nleftHand=%d\nWidthRatio=%g\nHeightRatio=%g\n",
                Config::COINS, Config::RANK, Config::CAR, Config::Quality, Config::PadMode, int(Config::leftHand),
                double(Config::WidthRatio), double(Config::HeightRatio));
}

int runHeadless(eng::Runtime& rt, const CommandLine& cl) {
    // Fixed 60 Hz frames: headless runs are for logic and must be repeatable.
    int frames = cl.frames < 0 ? 600 : cl.frames;
    rt.runFrames(frames, 1.f / 60.f);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    CommandLine cl = CommandLine::parse(argc, argv);
    if (cl.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "patrolcity: %s\n%s", cl.error.c_str(), CommandLine::usage());
        return 2;
    }
    if (!cl.dataDir.empty()) eng::DataFolder::setOverride(cl.dataDir);
    eng::Screen::set(cl.screenWidth > 0 ? cl.screenWidth : 1280, cl.screenHeight > 0 ? cl.screenHeight : 720,
                     cl.dpi > 0 ? cl.dpi : 96.f);
    eng::Prefs::openDefault();

    int rc = 0;
    {
        eng::Runtime rt;
        content::registerGameScenes(rt);
        std::string first = cl.scene.empty() ? "FreeFlight" : cl.scene;
        if (!rt.hasScene(first)) {
            std::fprintf(stderr, "patrolcity: no scene named %s\n", first.c_str());
            return 2;
        }
        rt.loadSceneNow(first);
        const double startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        eng::logLine("Scene " + first + " ready after " + std::to_string(int(startMs)) + " ms");
        rc = runHeadless(rt, cl);
    }
    if (cl.dumpState) dumpState();
    eng::Prefs::close();  // values set but not flushed reach the disk at quit
    return rc;
}
