// The demo scene drawn off screen: coarse checks that each part is where it should be.
#include <gtest/gtest.h>

#include <set>

#include "content/demo/DemoScene.h"
#include "content/demo/DemoUi.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/RectTransform.h"

using namespace eng;

namespace {

constexpr int kW = 640, kH = 360;

struct Px {
    int r, g, b;
};

class DemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        frameOverlay().clear();
        ASSERT_TRUE(platform.open({PlatformMode::Offscreen, kW, kH, "", false, 0, false}));
        platform.attach(rt);
        ui = std::make_unique<UiSystem>();
        audio = std::make_unique<AudioSystem>(AudioSystem::Output::Silent);
        registerDemoScene(rt);
        rt.loadSceneNow(kDemoSceneName);
        rt.runFrames(30, 1.f / 30.f);
        shot = platform.renderer().readFrame();
        ASSERT_EQ(shot.width, kW);
    }
    void TearDown() override {
        audio.reset();
        ui.reset();
        RenderSettings::reset();
    }
    Px at(int x, int y) const {
        const std::uint8_t* p = shot.at(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1));
        return {p[0], p[1], p[2]};
    }
    // How many pixels in the box pass `test`.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) n += test(at(x, y));
        return n;
    }
    Rect screenRectOf(const char* name) const {
        GameObject* go = GameObject::Find(name);
        return go && go->GetComponent<ui::RectTransform>() ? go->GetComponent<ui::RectTransform>()->screenRect() : Rect();
    }

    Runtime rt;
    Platform platform;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<AudioSystem> audio;
    Image shot;
};

}  // namespace

TEST_F(DemoScene, TheFrameIsNotBlank) {
    // Many distinct colours, spread over the whole frame.
    std::set<int> colours;
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 7) {
            Px p = at(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    EXPECT_GT(colours.size(), 60u);
}

TEST_F(DemoScene, SkyAboveTheHorizonGroundBelow) {
    // Left of the first building, between the HUD and the horizon: open sky.
    Px sky = at(30, 105);
    EXPECT_GT(sky.b, 170) << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(sky.b, sky.r + 15);
    // Bottom left: grass.
    int grass = count(0, kH - 60, 160, kH, [](Px p) { return p.g > p.r + 15 && p.g > p.b + 15; });
    EXPECT_GT(grass, 160 * 60 * 8 / 10);
    // Bottom right: the road is grey, not green.
    Px road = at(kW - 120, kH - 10);
    EXPECT_LT(std::abs(road.r - road.g), 20);
}

TEST_F(DemoScene, RedSparksRiseAboveTheVent) {
    GameObject* vent = GameObject::Find("Spark Vent");
    ASSERT_TRUE(vent);
    ASSERT_GT(vent->GetComponent<ParticleSystem>()->particleCount(), 20);
    Vec3 s = Camera::main()->worldToScreenPoint(vent->transform().position() + Vec3(0, 1.2f, 0));
    int x = int(s.x), y = kH - int(s.y);  // screen points count from the bottom
    int red = count(x - 25, y - 25, x + 25, y + 25, [](Px p) { return p.r > 150 && p.g < 90 && p.b < 90; });
    EXPECT_GT(red, 15) << "around " << x << "," << y;
}

TEST_F(DemoScene, ThePanelSitsTopRightWithAChineseTitle) {
    Rect panel = screenRectOf("Panel");
    ASSERT_GT(panel.width, 100.f);
    // Anchored to the top-right corner with a small margin (canvas scaled to 360 / 480).
    EXPECT_NEAR(panel.xMax(), kW - 14 * 0.75f, 1.5f);
    EXPECT_NEAR(panel.y, 14 * 0.75f, 1.5f);
    // Its background is dark blue where nothing is drawn on it (the right margin).
    Px bg = at(int(panel.xMax()) - 3, int(panel.y + panel.height * 0.5f));
    EXPECT_LT(bg.r, 70);
    EXPECT_GT(bg.b, bg.r);
    // The title's glyphs are there: bright pixels inside the title's box.
    Rect title = screenRectOf("Title");
    int ink = count(int(title.x), int(title.y), int(title.xMax()), int(title.yMax()), [](Px p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    EXPECT_GT(ink, 60);
}

TEST_F(DemoScene, TheHudButtonAndTheSliderWork) {
    auto* hud = GameObject::Find("Demo HUD")->GetComponent<demo::DemoHud>();
    float s = kH / 480.f;
    ui->pointerEvent({PointerEvent::kMouse, 60 * s, 55 * s, PointerPhase::Began});
    rt.step(0.02f);
    ui->pointerEvent({PointerEvent::kMouse, 60 * s, 55 * s, PointerPhase::Ended});
    rt.step(0.02f);
    EXPECT_EQ(hud->clicks, 1);

    Rect track = screenRectOf("Slider");
    auto* sparks = GameObject::Find("Spark Vent")->GetComponent<ParticleSystem>();
    float y = track.y + track.height * 0.5f;
    ui->pointerEvent({PointerEvent::kMouse, track.x + track.width * 0.25f, y, PointerPhase::Began});
    rt.step(0.02f);
    ui->pointerEvent({PointerEvent::kMouse, track.x + track.width * 0.25f, y, PointerPhase::Ended});
    rt.step(0.02f);
    EXPECT_NEAR(sparks->emissionRate, 30.f, 2.f);
}

TEST_F(DemoScene, TheCityBlockCostsAHandfulOfDrawCalls) {
    const RenderStats& st = platform.renderer().stats();
    // Twelve buildings and twelve tree parts batch into four draws; the whole
    // frame, UI included, stays far below one draw per object.
    EXPECT_LT(st.drawCalls, 45) << st.drawCalls;
    EXPECT_GT(st.drawCalls, 10);
    EXPECT_GT(st.triangles, 2000u);
}
