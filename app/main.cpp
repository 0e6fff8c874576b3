// The game's entry point: command line, data folder and profile, engine
// modules, scene registration, then the frame loop.
#include <cstdio>

#include "app/AllocationHook.h"
#include "app/ApplicationEvents.h"
#include "app/CommandLine.h"
#include "app/EventDelivery.h"
#include "app/LogOutput.h"
#include "app/FrameStats.h"
#include "app/Signals.h"
#include "content/demo/DemoScene.h"
#include "content/menu/PublisherConnection.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemLocale.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/Http.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/core/StartUp.h"
#include "game/core/Texts.h"

namespace {
// Every start goes through the consent screen (it moves on by itself once
// consent was given), then the menu.
constexpr const char* kFirstScene = "Consent";

// What a run leaves behind, for scripts and tests: the live state and the
// saved progress the next run starts from.
void dumpState() {
    std::printf("COINS=%d\nRANK=%d\nCAR=%d\nQuality=%d\nPadMode=%d\nleftHand=%d\nWidthRatio=%g\nHeightRatio=%g\n",
                Config::COINS, Config::RANK, Config::CAR, Config::Quality, Config::PadMode, int(Config::leftHand),
                double(Config::WidthRatio), double(Config::HeightRatio));
    std::printf("Step=%d\nMissionStep=%d\nDistanceKM=%g\n", Config::Step, Config::MissionStep, double(Config::DistanceKM));
    std::printf("saved.coins=%d\nsaved.rank=%d\nsaved.findstars=%d\nsaved.currentmission=%d\nsaved.fuel=%g\n",
                profile::Get(profile::coins), profile::Get(profile::rank), profile::Get(profile::findStars),
                profile::Get(profile::currentMission), double(profile::Get(profile::fuel)));
}

eng::PlatformMode platformMode(const CommandLine& cl) {
    if (cl.headless) return eng::PlatformMode::Headless;
    if (cl.offscreen) return eng::PlatformMode::Offscreen;
    return eng::PlatformMode::Windowed;
}
}  // namespace

int main(int argc, char** argv) {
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
    routeLog(cl.verbose);
    eng::Settings::loadDefaultFile();
    std::vector<std::string> setArgs;
    for (const auto& kv : cl.settings) setArgs.insert(setArgs.end(), {"--set", kv});
    eng::Settings::applyArguments(setArgs);
    eng::Prefs::openDefault();
    // Before the first scene is built: its texts are read as it is built.
    texts::LoadLanguage(eng::systemLanguageTag());
    eng::removeStaleTempFiles(eng::DataFolder::path());

    int rc = 0;
    {
        eng::Runtime runtime;
        Signals signals(runtime);  // SIGTERM and Ctrl+C end the game as closing the window does
        eng::PlatformOptions po;
        po.mode = platformMode(cl);
        if (cl.screenWidth > 0) {
            po.width = cl.screenWidth;
            po.height = cl.screenHeight;
        }
        po.dpi = cl.dpi;
        po.fullscreen = cl.fullscreen;
        po.title = tr(TextId::GameName);
        eng::Platform platform;
        if (!platform.open(po)) {
            std::fprintf(stderr, "patrolcity: no window, off-screen or headless mode could start\n");
            return 1;
        }
        // A pretend screen size wins over the real drawable (device classes on a desktop).
        if (cl.screenWidth > 0 && platform.mode() == eng::PlatformMode::Headless)
            eng::Screen::set(cl.screenWidth, cl.screenHeight, cl.dpi > 0 ? cl.dpi : 96.f);
        else if (cl.dpi > 0)
            eng::Screen::set(eng::Screen::width(), eng::Screen::height(), cl.dpi);
        platform.attach(runtime);

        eng::InputSystem input;
        if (cl.touch) eng::Input::setMouseAsTouch(true);
        if (!cl.verbose) eng::OpenAlBackend::quietLibraryConsole();
        eng::AudioSystem audio(platform.mode() == eng::PlatformMode::Windowed ? eng::AudioSystem::Output::Default
                                                                              : eng::AudioSystem::Output::Silent);
        eng::UiSystem ui;
        eng::PhysicsWorld physics;
        runtime.addModule(&physics);
        eng::HttpClient http;
        runtime.addModule(&http);
        FrameStatsModule frameStats(allocationCount);  // added last: its frame ends after every other module's
        if (cl.stats) runtime.addModule(&frameStats);
        ApplicationEvents lifecycle(runtime);
        platform.setEventHandler(EventDelivery(input, ui, lifecycle));

        // The device class and the virtual screen follow the window (a resize, full screen);
        // subscribed before any scene so every layout after it sees the new ratios.
        const eng::Screen::Subscription screenClasses = eng::Screen::onChange(
            [] { StartUp::ClassifyScreen(eng::Screen::width(), eng::Screen::height(), eng::Screen::dpi()); });
        content::registerGameScenes(runtime);
        // Even a run started in another scene (--scene) has its publisher bridge.
        content::connectPublisherBridge();
        eng::registerDemoScene(runtime, 100);
        std::string first = cl.scene.empty() ? kFirstScene : cl.scene;
        if (!runtime.hasScene(first)) {
            std::string known;
            for (const std::string& n : runtime.sceneNames()) known += (known.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "patrolcity: no scene named %s (scenes: %s)\n", first.c_str(), known.c_str());
            return 2;
        }
        runtime.loadSceneNow(first);

        eng::MainLoopOptions loop;
        loop.frames = cl.frames < 0 ? 0 : cl.frames;
        loop.screenshotPath = cl.screenshot;
        // A menu or pause screen would otherwise redraw as fast as the core allows.
        loop.maxFrameRate = float(cl.maxFps);
        // Behind a pause screen nothing moves until the player acts: a frame now and then, and one at once on input.
        loop.idleFrameRate = cl.maxFps > 0 ? 2.f : 0.f;
        // Headless runs are for logic: fixed 60 Hz frames make them repeatable.
        loop.fixedFrameTime = cl.fixedFrameTime > 0 ? cl.fixedFrameTime : (cl.headless ? 1.f / 60.f : 0.f);
        if (cl.headless && cl.frames < 0) loop.frames = 600;
        rc = eng::runMainLoop(runtime, platform, loop);
        // Shared pictures go while their GL context still exists.
        Config::guiskin.reset();
        eng::Assets::clearCache();
        platform.detach();
    }
    if (cl.dumpState) dumpState();
    eng::Prefs::close();  // values set but not flushed reach the disk at quit
    return rc;
}
