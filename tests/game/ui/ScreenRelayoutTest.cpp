// A change of screen size (a resize, full screen) lays the city's controls,
// the minimap, the dashboard and the dialogs' canvas out exactly as a fresh
// start at the new size does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/dialogs/Dialogs.h"
#include "content/gui/DrivingControls.h"
#include "content/gui/GuiAssets.h"
#include "content/hud/Hud.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/core/Config.h"
#include "game/core/StartUp.h"
#include "game/ui/GuiButton.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/ui/GuiPadHorizontale.h"
#include "game/ui/GuiPadVertical.h"
#include "game/ui/GuiSteerWheel.h"
#include "game/ui/ManageGUI.h"
#include "game/ui/MapGui.h"
#include "game/ui/ToolBoard.h"

using eng::GameObject;

namespace {

// Every number the layout computes, by name, so a difference says where it is.
struct Layout {
    std::vector<std::pair<std::string, float>> values;

    void add(const std::string& name, float v) { values.emplace_back(name, v); }
    void add(const std::string& name, eng::Vec2 v) {
        add(name + ".x", v.x);
        add(name + ".y", v.y);
    }
    void add(const std::string& name, const eng::Rect& r) {
        add(name + ".x", r.x);
        add(name + ".y", r.y);
        add(name + ".w", r.width);
        add(name + ".h", r.height);
    }
};

template <class T>
T* on(const char* object) {
    GameObject* g = GameObject::FindIncludingInactive(object);
    return g ? g->GetComponent<T>() : nullptr;
}

Layout capture() {
    Layout l;
    for (const char* name : {"LeftFixed", "RightFixed", "CenterPad", "LeftPad", "RightPad", "SteerPad", "BreakButton"}) {
        const auto* rt = on<eng::ui::RectTransform>(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) continue;
        l.add(std::string(name) + ".position", rt->anchoredPosition);
        l.add(std::string(name) + ".size", rt->sizeDelta);
    }
    const auto* gui = on<ManageGUI>("GuiControl");
    const auto* throttle = on<GuiPadVertical>("LeftPad");
    const auto* steer = on<GuiPadHorizontale>("RightPad");
    const auto* wheel = on<GuiSteerWheel>("SteerPad");
    const auto* camera = on<GuiPad>("CenterPad");
    const auto* lights = on<GuiButton>("BreakButton");
    const auto* mapButton = on<GuiButtonRect>("MapButton");
    const auto* map = on<MapGui>("MapButton");
    const auto* board = on<ToolBoard>("ToolBoard");
    const auto* dialogs = on<eng::ui::Canvas>("CanvasDialogs");
    EXPECT_TRUE(gui && throttle && steer && wheel && camera && lights && mapButton && map && board && dialogs);
    if (!(gui && throttle && steer && wheel && camera && lights && mapButton && map && board && dialogs)) return l;
    l.add("WidthRatio", Config::WidthRatio);
    l.add("HeightRatio", Config::HeightRatio);
    l.add("size_OneBTX", gui->size_OneBTX);
    l.add("pad_32", gui->pad_32);
    l.add("rectPause", gui->rectPause);
    l.add("rectCam", gui->rectCam);
    l.add("throttle.zone", throttle->touchZone);
    l.add("throttle.PositionY0", throttle->PositionY0);
    l.add("steer.zone", steer->touchZone);
    l.add("steer.centre", steer->guiCenter);
    l.add("wheel.zone", wheel->touchZone);
    l.add("wheel.centre", wheel->wheelCenter);
    l.add("wheel.drawn", wheel->wheelPosition);
    l.add("camera.zone", camera->touchZone);
    l.add("lights.zone", lights->touchZone);
    l.add("mapButton.rect", mapButton->myRect);
    l.add("mapButton.zone", mapButton->touchZone);
    l.add("map.rect", map->rectMap);
    l.add("map.player", map->rectMiniPlayer);
    l.add("map.whole", map->wWholeMap);
    l.add("board.speedPlate", board->rectImgSpeed);
    l.add("board.speedLabel", board->rectLabelSpeed);
    l.add("board.fuel", board->rectTexture);
    l.add("board.missions", board->rectMissions);
    l.add("board.rank", board->rectRank);
    l.add("board.font", float(board->tailleTexte));
    l.add("dialogs.scale", dialogs->effectiveScaleFactor());
    return l;
}

struct Size {
    int w, h;
};

// The city's controls, dashboard and dialogs on a screen of this size, after
// their first frame, with the process-wide rule that re-classifies the screen
// subscribed first, as the game does.
class CityControls {
public:
    explicit CityControls(Size start, bool leftHand) {
        Config::ResetToInitialValues();
        eng::Screen::set(start.w, start.h, 96);
        StartUp::ClassifyScreen(start.w, start.h, 96);
        Config::leftHand = leftHand;
        classes_ = eng::Screen::onChange(
            [] { StartUp::ClassifyScreen(eng::Screen::width(), eng::Screen::height(), eng::Screen::dpi()); });
        content::registerGuiAssets();
        content::buildDrivingControls();
        content::buildDashboard();
        content::buildDialogs();
        rt_.runFrames(2, 0.02f);
    }
    ~CityControls() { Config::ResetToInitialValues(); }
    void resize(Size s) {
        eng::Screen::set(s.w, s.h, 96);
        rt_.runFrames(1, 0.02f);
    }

private:
    eng::Runtime rt_;
    eng::Screen::Subscription classes_;
};

std::string sizeName(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

void expectSameLayout(const Layout& resized, const Layout& fresh) {
    ASSERT_EQ(resized.values.size(), fresh.values.size());
    for (std::size_t i = 0; i < fresh.values.size(); ++i)
        EXPECT_NEAR(resized.values[i].second, fresh.values[i].second, 1e-3f) << fresh.values[i].first;
}

constexpr Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2340, 1080}, {2560, 1440}};

}  // namespace

TEST(ScreenRelayout, AResizeLaysEveryWidgetOutAsAFreshStartAtTheNewSize) {
    for (bool leftHand : {false, true}) {
        for (Size start : {Size{1280, 720}, Size{2560, 1440}}) {
            for (Size target : kSizes) {
                SCOPED_TRACE(sizeName(start) + " to " + sizeName(target) + (leftHand ? ", left hand" : ""));
                Layout fresh, resized;
                {
                    CityControls city(target, leftHand);
                    fresh = capture();
                }
                {
                    CityControls city(start, leftHand);
                    city.resize(target);
                    resized = capture();
                }
                expectSameLayout(resized, fresh);
            }
        }
    }
}

TEST(ScreenRelayout, ToAndFromFullScreenGivesBackTheFirstLayout) {
    CityControls city({1280, 720}, false);
    const Layout first = capture();
    city.resize({2560, 1440});
    city.resize({1280, 720});
    expectSameLayout(capture(), first);
}

// After every resize the lights button is one square button less its start
// shrink, flush against the throttle pad's right edge.
TEST(ScreenRelayout, TheLightsButtonFollowsTheSquareButtonSize) {
    CityControls city({1280, 720}, false);
    for (Size s : kSizes) {
        SCOPED_TRACE(sizeName(s));
        city.resize(s);
        const auto* gui = on<ManageGUI>("GuiControl");
        const auto* pad = on<eng::ui::RectTransform>("LeftPad");
        const auto* button = on<eng::ui::RectTransform>("BreakButton");
        ASSERT_TRUE(gui && pad && button);
        EXPECT_NEAR(button->sizeDelta.x, gui->size_OneBTX - GuiButton::kStartShrink, 1e-3f);
        EXPECT_NEAR(button->sizeDelta.y, button->sizeDelta.x, 1e-4f);
        EXPECT_NEAR(button->anchoredPosition.x, pad->anchoredPosition.x + pad->sizeDelta.x, 1e-3f);
    }
}

// Where the controls were laid out once at start, a full-screen switch left the
// pedal over the car: the throttle pad must end at the new screen's left edge
// and the steering pad at the new right edge.
TEST(ScreenRelayout, ThePadsFollowTheScreenEdges) {
    CityControls city({1280, 720}, false);
    city.resize({2560, 1440});
    const auto* steer = on<eng::ui::RectTransform>("RightPad");
    const auto* right = on<eng::ui::RectTransform>("RightFixed");
    ASSERT_TRUE(steer && right);
    EXPECT_NEAR(right->anchoredPosition.x + right->sizeDelta.x, 2560.f, 1e-3f);
    EXPECT_NEAR(steer->anchoredPosition.x + steer->sizeDelta.x, right->anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(on<GuiButtonRect>("MapButton")->myRect.xMax(), 2560.f, 1e-3f);
}

// The whole-city map open during a resize stays open, sized for the new screen
// in its top-right corner; the small map comes back at the new button's size.
TEST(ScreenRelayout, AnOpenWholeMapStaysOpenAtTheNewSize) {
    CityControls city({1280, 720}, false);
    auto* map = on<MapGui>("MapButton");
    ASSERT_NE(map, nullptr);
    map->wholemapShow();
    city.resize({2560, 1440});
    EXPECT_TRUE(map->wholeMapShown);
    EXPECT_EQ(map->Step, MapGui::kWhole);
    const float whole = std::min(1440.f, 3.3f * 2560.f / 7.f);
    EXPECT_NEAR(map->rectMap.width, whole, 1e-3f);
    EXPECT_NEAR(map->rectMap.xMax(), 2560.f, 1e-3f);
    EXPECT_EQ(map->rectMap.y, 0.f);

    map->wholemapHide();
    for (int i = 0; i < 10; ++i) city.resize({2560, 1440});  // frames for the shrink
    EXPECT_EQ(map->Step, MapGui::kSmall);
    EXPECT_NEAR(map->rectMap.width, 2560.f / 7.f, 1e-3f);
}
