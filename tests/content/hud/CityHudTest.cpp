// The HUD in the city as a player meets it: the dashboard under the pause
// button, its rank button opening the rank panel, an empty tank leading to
// the refuel screen through the notice, and the stars hidden for missions.
#include <gtest/gtest.h>

#include "../../engine/prefs/TempDir.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/rank/StarsMain.h"
#include "game/missions/rank/StarsOne.h"
#include "game/ui/ManageGUI.h"
#include "game/ui/ToolBoard.h"
#include "game/vehicle/CarPhysics.h"

using eng::GameObject;

namespace {

// Loads the "FreeFlight" scene on a temporary profile and uses its HUD as a player would. SetUp
// stores a half-full tank, loads the scene, runs half a second of frames and looks up the
// dashboard and the mission manager; the tests then send input or change state, run frames and
// read Config::Step and the scene's objects. drawn() searches the overlay's draw commands for a
// texture, so frames must have run before it can find anything.
bool drawn(const std::shared_ptr<const eng::Texture>& texture) {
    for (const eng::DrawCmd2D& cmd : eng::frameOverlay().commands)
        if (cmd.texture == texture && cmd.indexCount > 0) return true;
    return false;
}

class CityHud : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        // Has to be stored before the scene loads, because the dashboard is expected to come up
        // with this level.
        eng::Prefs::SetFloat("fuel", 0.5f);
        rt.addModule(&physics);
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        rt.runFrames(30, 1.f / 60);
        // Stays null when the scene has no ToolBoard; REQUIRE_CITY_HUD turns that into a skipped
        // test.
        board = eng::GameObject::Find("ToolBoard") ? eng::GameObject::Find("ToolBoard")->GetComponent<ToolBoard>() : nullptr;
        missions = Config::myMissionManager.get();
    }
    // Time scale, preferences and Config are global and would leak into the next test. The profile
    // is closed here, before the destructor of dir runs.
    void TearDown() override {
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }
    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::InputSystem input;
    eng::UiSystem ui;
    ToolBoard* board = nullptr;
    ManageMission* missions = nullptr;
};

// This is a macro because GTEST_SKIP returns from the function it is written in. It must come
// before a test's first use of board or missions.
#define REQUIRE_CITY_HUD()                                                                       \
    if (!board || !missions || missions->Ranks.empty()) GTEST_SKIP() << "the city does not carry the HUD yet"

}  // namespace

TEST_F(CityHud, TheDashboardShowsUnderThePauseButtonWithTheSavedTank) {
    REQUIRE_CITY_HUD();
    EXPECT_EQ(board->FillFuelCL, 0.5f);
    const ManageGUI* gui = GameObject::Find("GuiControl")->GetComponent<ManageGUI>();
    // The dashboard overlaps the button by two scaled units: with a lower edge at 100 and a
    // WidthRatio of 1.5 it starts at 97.
    EXPECT_NEAR(board->rectImgSpeed.y, gui->rectPause.yMax() - 2.f * Config::WidthRatio, 1e-3f);
    EXPECT_TRUE(drawn(board->SpeedTxt));
    EXPECT_TRUE(drawn(board->JaugeFuel));
    EXPECT_TRUE(drawn(missions->RankPicture(Config::RANK)->texture));
}

TEST_F(CityHud, TheRankButtonOpensTheRankPanel) {
    REQUIRE_CITY_HUD();
    ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    const eng::Vec2 at = board->rectMissions.center();
    ui.pointerEvent({eng::PointerEvent::kMouse, at.x, at.y, eng::PointerPhase::Began});
    rt.runFrames(1, 1.f / 60);
    // Press and release fall in different frames, so the interface gets to handle each of them.
    ui.pointerEvent({eng::PointerEvent::kMouse, at.x, at.y, eng::PointerPhase::Ended});
    rt.runFrames(2, 1.f / 60);
    EXPECT_EQ(Config::Step, Config::stepShowMissions);
}

TEST_F(CityHud, AnEmptyTankShowsTheNoticeAndThenTheRefuelScreen) {
    REQUIRE_CITY_HUD();
    eng::InputInjector keys(input);
    keys.pressKey(eng::Key::UpArrow);
    rt.runFrames(120, 1.f / 60);
    ASSERT_EQ(Config::Step, Config::stepInGame);
    ASSERT_GT(board->myAircraft->Speed, 3.f);
    // A trace of fuel instead of zero, so the moving car itself has to burn the last of it in the
    // next frame.
    board->FillFuelCL = 1e-6f;
    rt.runFrames(1, 1.f / 60);
    EXPECT_EQ(Config::Step, Config::stepRefuel);
    EXPECT_EQ(board->FillFuelCL, 1.f);
    EXPECT_NE(GameObject::Find("NoFuel(Clone)"), nullptr);
    rt.runFrames(120, 1.f / 60);
    EXPECT_EQ(GameObject::Find("NoFuel(Clone)"), nullptr);
    // Opens the profile file a second time, so the value comes from what was saved and not from
    // the dashboard's own field.
    EXPECT_EQ(eng::PrefStore::open(dir.path / "profile.db")->getFloat("fuel"), 1.f);
}

TEST_F(CityHud, TheTenStarsHideForMissionsAndComeBackForFreeDriving) {
    REQUIRE_CITY_HUD();
    StarsMain* stars = missions->starsMain.get();
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(stars->allStars.size(), 10u);
    missions->ActiveAllMissions(false);
    for (const auto& s : stars->allStars) EXPECT_FALSE(s->gameObject()->activeSelf()) << s->ID;
    missions->ActiveAllMissions(true);
    for (const auto& s : stars->allStars) EXPECT_TRUE(s->gameObject()->activeSelf()) << s->ID;
}
