// The application loop and the platform modes, with no display server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct FrameCounter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

fs::path freshFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("platform-test-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

PlatformOptions offscreen(int w = 96, int h = 64) {
    PlatformOptions o;
    o.mode = PlatformMode::Offscreen;
    o.width = w;
    o.height = h;
    o.fallBack = false;
    return o;
}

}  // namespace

TEST(MainLoopOptions, ReadsItsFlagsAndKeepsDefaultsForBadValues) {
    const struct {
        std::vector<const char*> args;
        int frames;
        std::string shot;
        float dt;
        int logLines;
    } cases[] = {
        {{"game"}, 0, "", 0.f, 0},
        {{"game", "--frames", "12", "--screenshot", "out.png", "--fixed-dt", "0.02"}, 12, "out.png", 0.02f, 0},
        {{"game", "--frames", "-3"}, 0, "", 0.f, 1},
        {{"game", "--frames", "12x"}, 0, "", 0.f, 1},
        {{"game", "--fixed-dt", "0"}, 0, "", 0.f, 1},
        {{"game", "--fixed-dt", "5"}, 0, "", 0.f, 1},
        {{"game", "--touch", "--frames"}, 0, "", 0.f, 0},  // a flag without its value is left alone
    };
    for (const auto& c : cases) {
        LogCapture log;
        MainLoopOptions o = parseMainLoopOptions(int(c.args.size()), c.args.data());
        EXPECT_EQ(o.frames, c.frames);
        EXPECT_EQ(o.screenshotPath, c.shot);
        EXPECT_FLOAT_EQ(o.fixedFrameTime, c.dt);
        EXPECT_EQ(int(log.lines().size()), c.logLines);
    }
}

TEST(PlatformOptionsParsing, ReadsModesSizesAndDensity) {
    const struct {
        std::vector<const char*> args;
        PlatformMode mode;
        int w, h;
        float dpi;
        int logLines;
    } cases[] = {
        {{"game"}, PlatformMode::Windowed, 1280, 720, 0.f, 0},
        {{"game", "--offscreen", "--screen", "800x480", "--dpi", "160"}, PlatformMode::Offscreen, 800, 480, 160.f, 0},
        {{"game", "--headless", "--screen", "1920x1080"}, PlatformMode::Headless, 1920, 1080, 0.f, 0},
        {{"game", "--screen", "800"}, PlatformMode::Windowed, 1280, 720, 0.f, 1},
        {{"game", "--screen", "0x480"}, PlatformMode::Windowed, 1280, 720, 0.f, 1},
        {{"game", "--screen", "99999x480"}, PlatformMode::Windowed, 1280, 720, 0.f, 1},
        {{"game", "--dpi", "abc"}, PlatformMode::Windowed, 1280, 720, 0.f, 1},
        {{"game", "--dpi", "0"}, PlatformMode::Windowed, 1280, 720, 0.f, 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        PlatformOptions o = parsePlatformOptions(int(c.args.size()), c.args.data());
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.width, c.w);
        EXPECT_EQ(o.height, c.h);
        EXPECT_FLOAT_EQ(o.dpi, c.dpi);
        EXPECT_EQ(int(log.lines().size()), c.logLines);
    }
}

TEST(MainLoop, RunsTheAskedFramesWithTheFixedTimeAndSavesTheLastAsPng) {
    fs::path dir = freshFolder("shot");
    Runtime rt;
    Platform platform;
    ASSERT_TRUE(platform.open(offscreen()));
    platform.attach(rt);
    auto* counter = GameObject::Create("counter")->AddComponent<FrameCounter>();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = {1, 0.5f, 0, 1};
    MainLoopOptions o;
    o.frames = 7;
    o.fixedFrameTime = 0.05f;
    o.screenshotPath = (dir / "frame.png").string();
    o.printStartup = false;
    EXPECT_EQ(runMainLoop(rt, platform, o), 0);
    EXPECT_EQ(counter->updates, 7);
    EXPECT_NEAR(Time::time(), 0.35f, 1e-4f);

    auto bytes = readFile(dir / "frame.png");
    ASSERT_TRUE(bytes);
    ImageResult png = decodePng(*bytes);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.width, 96);
    EXPECT_EQ(png.image.height, 64);
    const std::uint8_t* p = png.image.at(10, 10);
    EXPECT_GT(p[0], 240);
    EXPECT_NEAR(p[1], 128, 3);
    EXPECT_LT(p[2], 10);
}

TEST(MainLoop, HeadlessRunsLogicButCannotTakeAScreenshot) {
    Runtime rt;
    Platform platform;
    ASSERT_TRUE(platform.open({PlatformMode::Headless, 320, 200}));
    platform.attach(rt);
    EXPECT_FALSE(platform.hasGL());
    EXPECT_EQ(Screen::width(), 320);
    auto* counter = GameObject::Create("counter")->AddComponent<FrameCounter>();
    MainLoopOptions o;
    o.frames = 3;
    o.printStartup = false;
    EXPECT_EQ(runMainLoop(rt, platform, o), 0);
    EXPECT_EQ(counter->updates, 3);
    o.screenshotPath = (freshFolder("headless") / "never.png").string();
    LogCapture log;
    EXPECT_EQ(runMainLoop(rt, platform, o), 1) << "failure must not read as success";
    EXPECT_FALSE(fs::exists(o.screenshotPath));
    EXPECT_EQ(log.count("--screenshot cannot be taken"), 1);
}

TEST(MainLoop, AQuitRequestEndsTheLoop) {
    struct Quitter : Behaviour {
        int frames = 0;
        void Update() override {
            if (++frames == 4) Runtime::current().requestQuit();
        }
    };
    Runtime rt;
    Platform platform;
    ASSERT_TRUE(platform.open({PlatformMode::Headless, 64, 64}));
    platform.attach(rt);
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    MainLoopOptions o;
    o.printStartup = false;
    EXPECT_EQ(runMainLoop(rt, platform, o), 0);
    EXPECT_EQ(q->frames, 4);
}

TEST(PlatformModes, AWindowThatCannotOpenFallsBackOffScreen) {
    // The dummy video driver has no GL: a window can never open, display or not.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        Platform platform;
        PlatformOptions o;
        o.mode = PlatformMode::Windowed;
        o.width = 80;
        o.height = 60;
        o.fallBack = false;
        LogCapture log;
        EXPECT_FALSE(platform.open(o));
        o.fallBack = true;
        EXPECT_TRUE(platform.open(o));
        EXPECT_EQ(platform.mode(), PlatformMode::Offscreen);
        EXPECT_TRUE(platform.renderer().hasGL());
        EXPECT_EQ(log.count("drawing off screen instead"), 1);
        EXPECT_EQ(Screen::width(), 80);
        EXPECT_EQ(Screen::height(), 60);
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

TEST(PlatformModes, OffScreenResizeChangesTheFrameAndTheScreen) {
    Runtime rt;
    Platform platform;
    ASSERT_TRUE(platform.open(offscreen(64, 48)));
    platform.attach(rt);
    GameObject::Create("cam")->AddComponent<Camera>();
    rt.step(0.02f);
    EXPECT_EQ(platform.renderer().readFrame().width, 64);
    platform.resize(200, 100);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);
    rt.step(0.02f);
    Image img = platform.renderer().readFrame();
    EXPECT_EQ(img.width, 200);
    EXPECT_EQ(img.height, 100);
}

TEST(PlatformModes, TheScreenshotKeySavesIntoTheDataFolder) {
    fs::path dir = freshFolder("data");
    DataFolder::setOverride(dir);
    {
        Runtime rt;
        Platform platform;
        ASSERT_TRUE(platform.open(offscreen()));
        platform.attach(rt);
        GameObject::Create("cam")->AddComponent<Camera>();
        platform.requestScreenshot();
        rt.step(0.02f);
    }
    int pngs = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png" && e.path().filename().string().rfind("screenshot-", 0) == 0) ++pngs;
    EXPECT_EQ(pngs, 1);
    DataFolder::reset();
}

TEST(PlatformModes, SavingAnEmptyFrameFailsWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(Platform::savePng(Image(), (freshFolder("empty") / "x.png").string()));
    EXPECT_EQ(log.count("no frame to save"), 1);
}
