// The loop's idle rule: a view that stands still and a 2D layer that did not
// change are not drawn again; anything that changes still is, every frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Image.h"
#include "engine/core/Time.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"

using namespace eng;

namespace {

Image white() {
    Image image(2, 2, 4);
    // Every byte is 255, alpha included, so the quad drawn with it is opaque white.
    std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t(255));
    return image;
}

// A dialog on the 2D layer: one quad, which may move a pixel a frame, or
// whose picture may change a pixel a frame.
struct Dialog : Behaviour {
    bool moves = false;
    bool repaints = false;
    bool markStill = false;
    std::shared_ptr<Texture> picture = Texture::fromImage(white());
    // Counts the updates and also drives the changes: it is the offset of a moving quad and the
    // byte written into a repainted picture, so both differ from one frame to the next within a
    // run.
    int frame = 0;
    void Update() override {
        ++frame;
        if (repaints) {
            Image dot(1, 1, 4);
            // Only the first channel of a single texel changes. The quad's corners and its texture
            // object stay the same, so the loop has to notice the texture update itself.
            dot.at(0, 0)[0] = std::uint8_t(frame);
            picture->update(dot, 0, 0);
        }
        // In frame 3 a moving quad spans x = 3 to 13; a still one spans 0 to 10 in every frame.
        const float x = moves ? float(frame) : 0.f;
        const Vec2 corners[4] = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The quad is submitted in every update, changed or not. A still dialog is therefore
        // recognised by equal content, not by an empty layer.
        frameOverlay().addQuad(picture, corners, uvs, Color::white());
        // The mark is given anew in each update. It speaks for the view only: a dialog that moves
        // on the 2D layer still gets every frame drawn.
        if (markStill) Renderer::markViewStill();
    }
};

}  // namespace

TEST(MainLoopIdle, DrawsAFrameOnlyWhenWhatItShowsCanHaveChanged) {
    constexpr int kFrames = 6;
    const struct {
        const char* what;
        float timeScale;
        bool markStill, moves, repaints;
        // With 0 the loop may idle at once; with 60 the few frames of a run are over long before
        // the wait is, so each of them is drawn.
        double idleAfter;    // seconds without an event before the loop idles
        float idleRate;      // 0: no idle rule
        float fixedDt;
        // How many of the kFrames frames reach the screen. The first one always does, since there
        // is no earlier picture to keep, hence 1 and not 0 for the idle cases.
        int shown;
    } cases[] = {
        {"paused, nothing changes: only the first frame", 0.f, false, false, false, 0.0, 1000.f, 0.f, 1},
        {"paused, the dialog moves: every frame", 0.f, false, true, false, 0.0, 1000.f, 0.f, kFrames},
        {"paused, the dialog's picture changes: every frame", 0.f, false, false, true, 0.0, 1000.f, 0.f, kFrames},
        {"paused, input came lately: every frame", 0.f, false, false, false, 60.0, 1000.f, 0.f, kFrames},
        {"paused, no idle rule: every frame", 0.f, false, false, false, 0.0, 0.f, 0.f, kFrames},
        {"paused, fixed frame time (a recorded run): every frame", 0.f, false, false, false, 0.0, 1000.f, 0.02f, kFrames},
        {"time runs: every frame", 1.f, false, false, false, 0.0, 1000.f, 0.f, kFrames},
        {"time runs, a screen at rest: only the first frame", 1.f, true, false, false, 0.0, 1000.f, 0.f, 1},
        {"time runs, a screen at rest with a moving dialog: every frame", 1.f, true, true, false, 0.0, 1000.f, 0.f, kFrames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh runtime and platform for each case, so no picture kept from the case before can
        // stand in for the first frame.
        Runtime rt;
        Platform platform;
        ASSERT_TRUE(platform.open({PlatformMode::Headless, 64, 64}));
        platform.attach(rt);
        auto* dialog = GameObject::Create("dialog")->AddComponent<Dialog>();
        dialog->moves = c.moves;
        dialog->repaints = c.repaints;
        dialog->markStill = c.markStill;
        Time::setTimeScale(c.timeScale);
        MainLoopOptions o;
        o.frames = kFrames;
        o.printStartup = false;
        o.idleFrameRate = c.idleRate;
        o.idleAfterSeconds = c.idleAfter;
        o.fixedFrameTime = c.fixedDt;
        const std::uint64_t before = platform.renderer().framesShown();
        EXPECT_EQ(runMainLoop(rt, platform, o), 0);
        // Update counts from 0, so the count equals the number of frames the loop ran, including
        // those it did not draw.
        EXPECT_EQ(dialog->frame, kFrames) << "logic runs on every frame, drawn or not";
        EXPECT_EQ(int(platform.renderer().framesShown() - before), c.shown);
        // The time scale is static and outlives the runtime; left at 0 it would pause whatever
        // test runs next.
        Time::setTimeScale(1.f);
    }
}

TEST(MainLoopIdle, AKeptPictureIsStillOnScreenAndAScreenshotIsTaken) {
    Runtime rt;
    Platform platform;
    PlatformOptions po;
    po.mode = PlatformMode::Offscreen;
    po.width = 32;
    po.height = 32;
    po.fallBack = false;
    ASSERT_TRUE(platform.open(po));
    platform.attach(rt);
    GameObject::Create("dialog")->AddComponent<Dialog>();
    Time::setTimeScale(0.f);
    MainLoopOptions o;
    o.frames = 4;
    o.printStartup = false;
    o.idleFrameRate = 1000.f;
    o.idleAfterSeconds = 0.0;
    EXPECT_EQ(runMainLoop(rt, platform, o), 0);
    EXPECT_EQ(platform.renderer().framesShown(), 1u);
    // The white quad drawn in the first frame is still there after the frames that were not drawn.
    const Image frame = platform.renderer().readFrame();
    ASSERT_EQ(frame.width, 32);
    // The still quad covers 0 to 10 on both axes: (5, 5) lies inside it and is white, (20, 20)
    // lies outside and stays dark.
    EXPECT_GT(frame.at(5, 5)[0], 240);
    EXPECT_LT(frame.at(20, 20)[0], 20);

    // The process id keeps test processes that run at the same time from sharing a file.
    o.screenshotPath = (std::filesystem::temp_directory_path() / ("idle-shot-" + std::to_string(::getpid()) + ".png")).string();
    // The second run goes on with the same platform and its kept picture, so its four frames need
    // no drawing of their own. The screenshot alone raises the count from 1 to 2.
    EXPECT_EQ(runMainLoop(rt, platform, o), 0) << "a screenshot of a kept picture is drawn for it";
    EXPECT_EQ(platform.renderer().framesShown(), 2u) << "only the frame the screenshot wanted";
    EXPECT_TRUE(std::filesystem::exists(o.screenshotPath));
    std::filesystem::remove(o.screenshotPath);
    Time::setTimeScale(1.f);
}
