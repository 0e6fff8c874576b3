// The control layout: button sizes per device class, the placement of the
// pads for either hand, the lights button pictures, and the pause and garage
// buttons per game state.
#include <string>
#include <vector>

#include "../../engine/prefs/TempDir.h"
#include "ControlsFixture.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "game/core/UIActive.h"
#include "game/missions/dialogs/PauseGui.h"
#include "engine/scene/Assets.h"
#include "engine/ui/UiSystem.h"
#include "game/core/StartUp.h"
#include "game/ui/GuiButton.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/ui/GuiPadHorizontale.h"
#include "game/ui/GuiPadVertical.h"
#include "game/ui/GuiSteerWheel.h"
#include "game/ui/ManageGUI.h"

using eng::GameObject;
using eng::Vec2;

namespace {

TEST(ManageGUISizes, ButtonSizesFollowTheDeviceClass) {
    const struct { const char* what; int w, h; float dpi; float size, pad, pauseW, camX; } cases[] = {
        // Small tablet: k = 400 × 1.6 / 306.
        {"1920x1080 at 400 dpi", 1920, 1080, 400, 200.78f, 66.93f, 144.56f, 180.71f},
        {"800x480, no class", 800, 480, 160, 96, 32, 69.12f, 86.4f},
        // Tablet: min(96 × 1.6, 85 × 160 × 1.6 / 164).
        {"1280x720 tablet at 160 dpi", 1280, 720, 160, 132.68f, 49.95f, 95.53f, 119.41f},
        // Small screen: 96 × r with r = 0.8, pad 20 × r.
        {"640x360 small screen", 640, 360, 160, 76.8f, 16, 55.30f, 69.12f},
    };
    for (const auto& c : cases) {
        eng::Runtime rt;
        Config::ResetToInitialValues();
        StartUp::ClassifyScreen(c.w, c.h, c.dpi);
        auto* gui = GameObject::Create("GuiControl")->AddComponent<ManageGUI>();
        gui->ComputeButtonSizes();
        gui->PlaceTopButtons(c.w);
        EXPECT_NEAR(gui->size_OneBTX, c.size, 0.01f) << c.what;
        EXPECT_NEAR(gui->pad_32, c.pad, 0.01f) << c.what;
        EXPECT_NEAR(gui->rectPause.width, c.pauseW, 0.01f) << c.what;
        EXPECT_EQ(gui->rectPause.x, 0.f) << c.what;
        EXPECT_NEAR(gui->rectCam.x, c.camX, 0.01f) << c.what;
        EXPECT_EQ(gui->rectCam.width, gui->rectPause.width) << c.what;
    }
    Config::ResetToInitialValues();
}

TEST(ManageGUISizes, NarrowButtonsGrowToAFourteenthOfTheScreenInWholePixels) {
    eng::Runtime rt;
    Config::ResetToInitialValues();
    Config::WidthRatio = 0.5f;
    auto* gui = GameObject::Create("GuiControl")->AddComponent<ManageGUI>();
    gui->ComputeButtonSizes();
    gui->PlaceTopButtons(1201);
    EXPECT_EQ(gui->rectPause.width, 85.f);  // 48 × 0.72 is below 1201 / 14 = 85
    EXPECT_EQ(gui->rectCam.x, 106.25f);
    Config::ResetToInitialValues();
}

class ControlLayout : public ControlsFixture {
protected:
    ControlLayout() {
        eng::Assets::registerResource<eng::Texture>("img/break0", [this] { return off; });
        eng::Assets::registerResource<eng::Texture>("img/break1", [this] { return on; });
    }
    ~ControlLayout() override { eng::Assets::clearAll(); }

    void build() {
        eng::Runtime::Batch batch;
        left = widgetObject("LeftFixed", {0, 0}, {20, 480})->GetComponent<eng::ui::RectTransform>();
        right = widgetObject("RightFixed", {780, 0}, {20, 480})->GetComponent<eng::ui::RectTransform>();
        throttle = widgetObject("LeftPad", {0, 20}, {100, 180})->AddComponent<GuiPadVertical>();
        steer = widgetObject("RightPad", {0, 20}, {230, 115})->AddComponent<GuiPadHorizontale>();
        wheel = widgetObject("SteerPad", {0, 20}, {240, 240})->AddComponent<GuiSteerWheel>();
        widgetObject("CenterPad", {400, 260}, {440, 280}, true)->AddComponent<GuiPad>();
        lights = widgetObject("BreakButton", {0, 26}, {96, 96})->AddComponent<GuiButton>();
        map = GameObject::Create("MapButton", panel)->AddComponent<GuiButtonRect>();
        GameObject::Create("PauseBox")->AddComponent<PauseGui>();
        GameObject* dialogs = GameObject::Create("GuiManager");
        GameObject::Create("Canvas", dialogs)->AddComponent<UIActive>();
        gui = eng::GameObject::Find("ControlCanvas")->AddComponent<ManageGUI>();
        gui->leftFixed = left;
        gui->rightFixed = right;
    }
    static float x(eng::Component* c) { return c->GetComponent<eng::ui::RectTransform>()->anchoredPosition.x; }
    const eng::Texture* lightsPicture() const {
        auto* img = lights->GetComponent<eng::ui::Image>();
        return img->sprite ? img->sprite->texture.get() : nullptr;
    }

    std::shared_ptr<eng::Texture> off = eng::Texture::fromImage(eng::Image(2, 2, 3));
    std::shared_ptr<eng::Texture> on = eng::Texture::fromImage(eng::Image(2, 2, 3));
    eng::ui::RectTransform *left = nullptr, *right = nullptr;
    GuiPadVertical* throttle = nullptr;
    GuiPadHorizontale* steer = nullptr;
    GuiSteerWheel* wheel = nullptr;
    GuiButton* lights = nullptr;
    GuiButtonRect* map = nullptr;
    ManageGUI* gui = nullptr;
};

TEST_F(ControlLayout, PadsSitAtTheirHandsCornersAndSwapForTheLeftHand) {
    const struct { bool leftHand; float throttleX, steerX, wheelX, lightsX; } cases[] = {
        // Right hand: throttle at the left panel's edge, lights button flush to its
        // right (+60, then 60 back), steering at the right edge.
        {false, 20, 780 - 230, 800 - 20 - 240, 20 + 100 + 60 - 60},
        // Left hand: mirrored; the lights button keeps to the throttle's inner side,
        // measured with the width the previous layout left it (96 − 15).
        {true, 780 - 100, 20, 20, 680 - 60 - 81 - 60},
    };
    Config::leftHand = cases[0].leftHand;
    build();
    frame();
    for (const auto& c : cases) {
        Config::leftHand = c.leftHand;
        gui->SetControlRect();
        EXPECT_FLOAT_EQ(x(throttle), c.throttleX) << c.leftHand;
        EXPECT_FLOAT_EQ(x(steer), c.steerX) << c.leftHand;
        EXPECT_FLOAT_EQ(x(wheel), c.wheelX) << c.leftHand;
        EXPECT_FLOAT_EQ(x(lights), c.lightsX) << c.leftHand;
        EXPECT_EQ(lights->GetComponent<eng::ui::RectTransform>()->sizeDelta, Vec2(gui->size_OneBTX - 15));
        EXPECT_EQ(wheel->touchZone, eng::Rect(c.wheelX, 20, 240, 240)) << c.leftHand;
        EXPECT_EQ(throttle->touchZone.x, c.throttleX) << "restarted with the new place";
        // The map button takes the top-right seventh of the screen.
        EXPECT_NEAR(map->touchZone.x, 800 - 800 / 7.f, 1e-3f);
        EXPECT_NEAR(map->touchZone.y, 480 - 800 / 7.f, 1e-3f);
    }
}

TEST_F(ControlLayout, RelayoutForgetsAFingerHeldOnAPad) {
    build();
    frame();
    inject.beginTouch({60, 150});
    feedTo(throttle);
    frame();
    ASSERT_EQ(throttle->status, Config::touchDown);
    Config::leftHand = true;
    gui->UpdateLeftMode();
    EXPECT_EQ(throttle->status, Config::touchNone);
    EXPECT_EQ(throttle->lastFingerId, -1);
}

TEST_F(ControlLayout, RegistersItsObjectAndShowsTheHeldCarPictureFirst) {
    build();
    frame();
    EXPECT_EQ(Config::AllControl.get(), gui->gameObject());
    EXPECT_EQ(lightsPicture(), on.get());
    gui->RefreshBreakTexture(true);
    EXPECT_EQ(lightsPicture(), off.get());
    gui->RefreshBreakTexture(false);
    EXPECT_EQ(lightsPicture(), on.get());
}

TEST_F(ControlLayout, PauseAndGarageButtonsAppearOnlyInTheirStates) {
    TempDir dir;
    eng::Prefs::open(dir.path / "profile.db");
    eng::UiSystem uiSystem;
    const struct { int step, missionStep; bool pause, garage; } cases[] = {
        {Config::stepInGame, Config::mstepNone, true, true},
        {Config::stepInGameButNotReady, Config::mstepNone, true, true},
        {Config::stepRotation, Config::mstepNone, true, true},
        {Config::stepPause, Config::mstepNone, true, false},
        {Config::stepInGame, Config::mstepInGame, true, false},
        {Config::stepFinFailed, Config::mstepNone, false, false},
        {Config::stepIntroCam, Config::mstepInGame, false, false},
        {Config::stepWinMission, Config::mstepEnd, false, false},
    };
    build();
    frame();
    auto click = [&](const eng::Rect& r) {
        const Vec2 at = r.center();
        uiSystem.pointerEvent({eng::PointerEvent::kMouse, at.x, at.y, eng::PointerPhase::Began});
        frame();
        uiSystem.pointerEvent({eng::PointerEvent::kMouse, at.x, at.y, eng::PointerPhase::Ended});
        frame(2);
    };
    float odometer = 1;
    for (const auto& c : cases) {
        // The real pause menu: a click opens it (or closes it when open).
        eng::Time::setTimeScale(1);
        Config::Step = c.step;
        Config::MissionStep = c.missionStep;
        Config::LastStep = Config::stepInGame;
        click(gui->rectPause);
        const bool toggled = c.step == Config::stepPause ? Config::Step != Config::stepPause : Config::Step == Config::stepPause;
        EXPECT_EQ(toggled, c.pause) << c.step;
        // The garage button saves the driving totals before it leaves.
        eng::Time::setTimeScale(1);
        Config::Step = c.step;
        Config::MissionStep = c.missionStep;
        Config::DistanceKM = odometer += 1;
        click(gui->rectCam);
        EXPECT_EQ(eng::Prefs::GetFloat("distancekm") == odometer, c.garage) << c.step;
    }
    eng::Time::setTimeScale(1);
    // With a garage to go to, the city is left once the totals are saved.
    rt.registerScene("Garage", 2, [] { GameObject::Create("GarageRoot"); });
    Config::Step = Config::stepInGame;
    Config::MissionStep = Config::mstepNone;
    click(gui->rectCam);
    EXPECT_EQ(rt.activeSceneName(), "Garage");
    eng::Prefs::close();
}

}  // namespace
