// The dashboard: the fuel it starts with, what driving adds to the odometer
// and takes from the tank, the empty tank, the speed figure, the rank picture
// and the rank button (when it shows, what a click does, its blink), and the
// fuel that the dialog canvas saves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/prefs/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/immediate/GuiStyle.h"
#include "game/core/Config.h"
#include "game/core/UIActive.h"
#include "game/missions/ManageMission.h"
#include "game/ui/ManageGUI.h"
#include "game/ui/ToolBoard.h"
#include "game/vehicle/CarPhysics.h"

using eng::GameObject;

namespace {

// Makes a one-pixel opaque texture whose red channel is shade. The tests tell textures apart by
// pointer and not by colour, so each call gives a picture of its own that drawn() can look for.
std::shared_ptr<eng::Texture> pixel(std::uint8_t shade) {
    eng::Image image(1, 1, 4);
    image.at(0, 0)[0] = shade;
    image.at(0, 0)[3] = 255;
    return eng::Texture::fromImage(std::move(image));
}

// Whether the last GUI pass drew this texture.
bool drawn(const std::shared_ptr<const eng::Texture>& texture) {
    // Searches the draw list for the same texture object. A command without indices puts nothing
    // on the screen, so it does not count as drawn.
    for (const eng::DrawCmd2D& cmd : eng::frameOverlay().commands)
        if (cmd.texture == texture && cmd.indexCount > 0) return true;
    return false;
}

// The dashboard with the partners the city gives it: the car on "Player"
// (speed set by the test), the mission lifecycle on "Missions" (which leaves
// the car where it is), the control layout on "GuiControl" and the skin.
class Dashboard : public ::testing::Test {
protected:
    void SetUp() override {
        // Config is static and outlives a test, so it is reset here and again in TearDown. The
        // skin has to be put in after the reset.
        Config::ResetToInitialValues();
        eng::Screen::set(800, 480, 96);
        eng::Prefs::open(dir.path / "profile.db");
        auto skin = std::make_shared<eng::GUISkin>();
        for (const char* style : {"GameLabelSpeed", "GameLabelDist", "MissionsBT"}) skin->addStyle(eng::GUIStyle(style));
        Config::guiskin = skin;
        // One picture more than there are ranks: picture 0 belongs to rank step -1, and step n
        // uses picture n + 1.
        for (int i = 0; i < ManageMission::NB_RANK + 1; ++i)
            rankTextures.push_back(pixel(std::uint8_t(10 * i)));
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        // The store is closed while its folder still exists, since dir is destroyed only after
        // TearDown has run.
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }

    // Everything is created in one batch, as a scene build does.
    ToolBoard* build() {
        {
            // The batch lives in an inner scope so that it has ended before build() returns.
            // Callers read FillFuelCL and fuelRead straight away, without running a frame. The
            // pictures and DontSpawnCarPos are set inside the batch too, as part of the same scene
            // build.
            eng::Runtime::Batch batch;
            car = GameObject::Create("Player")->AddComponent<CarPhysics>();
            missions = GameObject::Create("Missions")->AddComponent<ManageMission>();
            missions->DontSpawnCarPos = true;
            for (const auto& t : rankTextures) missions->Ranks.push_back(eng::ui::Sprite::whole(t));
            GameObject::Create("GuiControl")->AddComponent<ManageGUI>();
            board = GameObject::Create("ToolBoard")->AddComponent<ToolBoard>();
            board->SpeedTxt = plate;
            board->JaugeFuel = gaugeFrame;
            board->JaugeFill = gaugeFill;
            board->missionNormal = buttonNormal;
            board->missionActive = buttonLit;
        }
        return board;
    }
    void frames(int n, float dt = 0.02f) { rt.runFrames(n, dt); }
    // A tap on a screen point: press in one frame, release in the next.
    void tap(eng::Vec2 at) {
        // Press and release fall in separate frames, so the GUI passes see the button held before
        // they see it let go.
        ui.pointerEvent({eng::PointerEvent::kMouse, at.x, at.y, eng::PointerPhase::Began});
        frames(1);
        ui.pointerEvent({eng::PointerEvent::kMouse, at.x, at.y, eng::PointerPhase::Ended});
        frames(2);
    }
    // Opens the profile file afresh and does not ask eng::Prefs, so the answer is what has been
    // saved and not a value still held in memory. The fallback of -1 lies outside the tank's
    // range, so a missing key cannot pass for a stored amount.
    float savedFuel() { return eng::PrefStore::open(dir.path / "profile.db")->getFloat("fuel", -1.f); }
    // The blink changes the picture in the skin's shared MissionsBT style, so the current picture
    // is read from there and not from the board.
    std::shared_ptr<const eng::Texture> background() { return Config::guiskin->GetStyle("MissionsBT").normal.background; }

    TempDir dir;
    eng::Runtime rt;
    eng::UiSystem ui;
    std::vector<std::shared_ptr<eng::Texture>> rankTextures;
    std::shared_ptr<eng::Texture> plate = pixel(200), gaugeFrame = pixel(201), gaugeFill = pixel(202),
                                  buttonNormal = pixel(203), buttonLit = pixel(204);
    CarPhysics* car = nullptr;
    ManageMission* missions = nullptr;
    ToolBoard* board = nullptr;
};

}  // namespace

TEST_F(Dashboard, StartsWithTheSavedFuelOrAFullTankWhenTheSavedOneIsUnusable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        bool stored;
        float fuel;
        float expected;
        bool corrected;  // written back as 1 and logged
    } cases[] = {
        {"never written", false, 0, 1.f, false},
        {"half a tank", true, 0.4f, 0.4f, false},
        {"a full tank", true, 1.f, 1.f, false},
        {"empty", true, 0.f, 1.f, true},
        {"negative", true, -0.25f, 1.f, true},
        {"not a number", true, nan, 1.f, true},
        {"above full", true, 1.5f, 1.f, true},
    };
    // A tank counts as usable above 0 and up to 1. A stored 0 is therefore refilled like a damaged
    // value, while a missing key gives a full tank without a correction or a log line.
    for (const auto& c : cases) {
        // Removes what the row before left behind; otherwise "never written" would find a stored
        // value.
        eng::Prefs::store().deleteKey("fuel");
        if (c.stored) eng::Prefs::SetFloat("fuel", c.fuel);
        eng::Prefs::Save();
        // The capture starts before build() because the dashboard checks the saved fuel during its
        // creation.
        eng::LogCapture log;
        ToolBoard* b = build();
        EXPECT_EQ(b->FillFuelCL, c.expected) << c.what;
        EXPECT_TRUE(b->fuelRead) << c.what;
        EXPECT_EQ(log.count("Dashboard: saved fuel"), c.corrected ? 1 : 0) << c.what;
        if (c.corrected) {
            EXPECT_EQ(savedFuel(), 1.f) << c.what;
        }
        // Every row builds objects under the same names, so these four are removed and a frame is
        // run before the next row, whose lookups by name must not meet them.
        eng::Destroy(b->gameObject());
        for (const char* name : {"Player", "Missions", "GuiControl"}) eng::Destroy(GameObject::Find(name));
        frames(1);
    }
}

TEST_F(Dashboard, ReloadsTheOdometerAndBestSpeedAtCreation) {
    eng::Prefs::SetFloat("distancekm", 42.5f);
    eng::Prefs::SetFloat("maxspeed", 33.f);
    Config::DistanceKM = 7.f;  // from an earlier city scene
    Config::MaxSpeed = 12.f;
    // Both totals sit in static Config fields, which still hold the values of an earlier scene.
    // Creating the dashboard has to replace 7 and 12 with the stored 42.5 and 33, and no frame is
    // run before the check.
    build();
    EXPECT_EQ(Config::DistanceKM, 42.5f);
    EXPECT_EQ(Config::MaxSpeed, 33.f);
}

TEST_F(Dashboard, HundredMetresAddPointThreeToTheOdometerAndDrainOnlyInFreeDriving) {
    const struct {
        const char* what;
        float speed;
        int step, missionStep;
        float odometer, fuelUsed;
    } cases[] = {
        {"slow, free driving", 5.f, Config::stepInGame, Config::mstepNone, 0.3f, 0.015f},
        {"fast, free driving", 25.f, Config::stepInGame, Config::mstepNone, 0.3f, 0.015f},
        {"reversing counts the distance too", -10.f, Config::stepInGame, Config::mstepNone, 0.3f, 0.015f},
        {"during a mission the tank stays full", 25.f, Config::stepInGame, Config::mstepInGame, 0.3f, 0.f},
        {"waiting to drive off counts nothing", 25.f, Config::stepInGameButNotReady, Config::mstepNone, 0.f, 0.f},
        {"paused counts nothing", 25.f, Config::stepPause, Config::mstepNone, 0.f, 0.f},
    };
    // The rates behind the table are 0.003 on the odometer and 0.00015 of the tank for each metre.
    // A hundred metres thus give 0.3 and 0.015, whatever the speed or direction.
    for (const auto& c : cases) {
        eng::Prefs::SetFloat("fuel", 0.8f);
        ToolBoard* b = build();
        // The dashboard's first frame runs before the odometer is zeroed and the state is set, so
        // only the frames below are measured.
        frames(1);
        Config::DistanceKM = 0.f;
        Config::Step = c.step;
        Config::MissionStep = c.missionStep;
        car->Speed = c.speed;
        const float dt = 0.02f;
        // The frame count is the one that covers 100 m: 1000 frames of 0.1 m at 5 m/s, or 200
        // frames of 0.5 m at 25 m/s. The absolute value keeps the count positive in reverse, and
        // rounding stops a quotient just under a whole number from losing a frame.
        frames(int(std::lround(100.f / (std::abs(c.speed) * dt))), dt);
        EXPECT_NEAR(Config::DistanceKM, c.odometer, 1e-4f) << c.what;
        // At 5 m/s each frame takes only 0.000015 from a float near 0.8. Rounding may be off by
        // about 0.00000003 a frame, or 0.00003 over 1000 frames, which the tolerance has to cover.
        EXPECT_NEAR(0.8f - b->FillFuelCL, c.fuelUsed, 5e-5f) << c.what;  // a float tank drained in small sips
        eng::Destroy(b->gameObject());
        for (const char* name : {"Player", "Missions", "GuiControl"}) eng::Destroy(GameObject::Find(name));
        frames(1);
    }
}

TEST_F(Dashboard, AnEmptyTankRefillsToExactlyOneAndOpensTheRefuelScreenInTheSameFrame) {
    // The stored amount differs from 1, so finding 1 in the file later proves that the refill
    // itself was saved.
    eng::Prefs::SetFloat("fuel", 0.3f);
    ToolBoard* b = build();
    frames(1);
    Config::Step = Config::stepInGame;
    car->Speed = 30.f;  // 0.6 m in a frame of 0.02 s use 0.00009 of the tank
    // Less than one frame's use, so the next frame takes the tank below zero. The overshoot of
    // 0.00004 is not carried over: the refilled tank must be exactly 1.
    b->FillFuelCL = 0.00005f;
    frames(1);
    EXPECT_EQ(b->FillFuelCL, 1.f);
    EXPECT_EQ(Config::Step, Config::stepRefuel);
    EXPECT_EQ(savedFuel(), 1.f);
    // The refuel screen has stopped the drain and the odometer.
    const float km = Config::DistanceKM;
    // At 30 m/s ten counted frames would add 0.018 to the odometer and use 0.0009 of the tank,
    // enough for the exact comparisons to notice.
    frames(10);
    EXPECT_EQ(b->FillFuelCL, 1.f);
    EXPECT_EQ(Config::DistanceKM, km);
}

TEST_F(Dashboard, ABrokenSpeedNeverPoisonsTheTotals) {
    eng::Prefs::SetFloat("fuel", 0.5f);
    ToolBoard* b = build();
    frames(1);
    Config::Step = Config::stepInGame;
    Config::DistanceKM = 3.f;
    // A single addition of NaN would turn a running total into NaN for good. The exact comparisons
    // catch that, because NaN is equal to nothing.
    car->Speed = std::numeric_limits<float>::quiet_NaN();
    frames(5);
    EXPECT_EQ(b->FillFuelCL, 0.5f);
    EXPECT_EQ(Config::DistanceKM, 3.f);
}

TEST(DashboardSpeed, ShowsTheGamesKilometresPerHourRoundedHalfAwayFromZero) {
    Config::ResetToInitialValues();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The game's km/h is four times the metres per second: 22.5 gives 90. The speeds 0.125 and
    // 0.3125 are exact in binary, so 0.5 and 1.25 are true ties. Plain printf formatting usually
    // rounds ties to even and would show 0 and 1.2 instead of 1 and 1.3.
    const struct {
        float metresPerSecond;
        const char* board;     // no decimals, with the unit
        const char* readout;   // one decimal, no unit
    } cases[] = {
        {22.5f, "90 km/h", "90.0"},
        {0.f, "0 km/h", "0.0"},
        {0.125f, "1 km/h", "0.5"},          // 0.5 rounds up
        {-0.125f, "-1 km/h", "-0.5"},       // and down when reversing
        {0.3125f, "1 km/h", "1.3"},         // 1.25 to one decimal
        {-0.3125f, "-1 km/h", "-1.3"},
        {-0.05f, "0 km/h", "-0.2"},         // -0.2 has no whole "-0"
        {-0.01f, "0 km/h", "0.0"},          // nor a "-0.0"
        {-5.f, "-20 km/h", "-20.0"},
        {nan, "0 km/h", "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolBoard::SpeedLabel(c.metresPerSecond), c.board) << c.metresPerSecond;
        EXPECT_EQ(ToolSpeed::SpeedFigure(c.metresPerSecond), c.readout) << c.metresPerSecond;
    }
}

TEST_F(Dashboard, ShowsTheRankPictureOfTheRankPointsAndCorrectsADamagedRank) {
    // A step spans 2000 points, so 3999 is still step 1 and 23999 is the last point of step 11.
    // Points above that are pulled back to 23999 and points below -1 are raised to -1. The value
    // -1 is a valid rank of its own, with picture 0, and is not logged as damage.
    const struct {
        int rank;
        int picture;
        int step;          // curPalierRank
        int rankAfter;     // Config::RANK once the dashboard exists
        bool corrected;
    } cases[] = {
        {-1, 0, -1, -1, false},       {0, 1, 0, 0, false},          {1999, 1, 0, 1999, false},
        {2000, 2, 1, 2000, false},    {3999, 2, 1, 3999, false},    {23999, 12, 11, 23999, false},
        {99999, 12, 11, 23999, true}, {-3000, 0, -1, -1, true},
    };
    for (const auto& c : cases) {
        // Set before build(), because the dashboard corrects the rank while it is being created.
        Config::RANK = c.rank;  // as start-up loaded it
        eng::LogCapture log;
        ToolBoard* b = build();
        // The rank picture is drawn only in the free-driving states, and this is one of them.
        Config::Step = Config::stepInGameButNotReady;
        frames(2);
        EXPECT_EQ(Config::RANK, c.rankAfter) << c.rank;
        EXPECT_EQ(log.count("Dashboard: saved rank points"), c.corrected ? 1 : 0) << c.rank;
        EXPECT_EQ(b->curPalierRank, c.step) << c.rank;
        // Goes through all the pictures, so a second one drawn by mistake fails as well as a
        // missing one.
        for (int i = 0; i < int(rankTextures.size()); ++i)
            EXPECT_EQ(drawn(rankTextures[std::size_t(i)]), i == c.picture) << "rank " << c.rank << ", picture " << i;
        eng::Destroy(b->gameObject());
        for (const char* name : {"Player", "Missions", "GuiControl"}) eng::Destroy(GameObject::Find(name));
        frames(1);
    }
}

TEST(DashboardRankStep, ClampsAnyPointsIntoTheLadder) {
    // The value -1 needs care because integer division truncates towards zero: -1 / 2000 is 0,
    // which would be the first real rank. At the top, 24000 / 2000 is 12 and has to be held at 11.
    const struct {
        int points, step;
    } cases[] = {{-1, -1}, {0, 0}, {1999, 0}, {2000, 1}, {23999, 11}, {24000, 11}, {-5, -1},
                 {std::numeric_limits<int>::max(), 11}, {std::numeric_limits<int>::min(), -1}};
    for (const auto& c : cases) EXPECT_EQ(ToolBoard::RankStep(c.points), c.step) << c.points;
}

TEST_F(Dashboard, TheRankButtonShowsAndOpensThePanelOnlyWhileDrivingFreely) {
    // The gauge depends on the mission state alone and shows while that is mstepNone. The button
    // also needs the game step to be stepInGame or stepInGameButNotReady, which is why driving
    // inside a mission shows neither.
    const struct {
        const char* what;
        int step, missionStep;
        bool gauge, button;
    } cases[] = {
        {"driving", Config::stepInGame, Config::mstepNone, true, true},
        {"placed, waiting", Config::stepInGameButNotReady, Config::mstepNone, true, true},
        {"paused", Config::stepPause, Config::mstepNone, true, false},
        {"refuel screen", Config::stepRefuel, Config::mstepNone, true, false},
        {"rank panel already open", Config::stepShowMissions, Config::mstepNone, true, false},
        {"lost", Config::stepFinFailed, Config::mstepNone, true, false},
        {"slow-frame dialog", Config::stepPauseLowFps, Config::mstepNone, true, false},
        {"intro rotation", Config::stepRotation, Config::mstepNone, true, false},
        {"loading a mission", Config::stepLoadingMission, Config::mstepLoading, false, false},
        {"in a mission", Config::stepInGame, Config::mstepInGame, false, false},
        {"mission won", Config::stepWinMission, Config::mstepEnd, false, false},
    };
    for (const auto& c : cases) {
        // 2500 points are step 1, so the picture to look for is number 2.
        Config::RANK = 2500;
        ToolBoard* b = build();
        Config::Step = c.step;
        Config::MissionStep = c.missionStep;
        frames(2);
        EXPECT_TRUE(drawn(plate)) << c.what;  // the speed always shows
        EXPECT_EQ(drawn(gaugeFrame), c.gauge) << c.what;
        EXPECT_EQ(drawn(gaugeFill), c.gauge) << c.what;
        EXPECT_EQ(drawn(rankTextures[2]), c.button) << c.what;
        // The tap lands on the button's place even when the button is hidden, to show that an
        // undrawn button does not react. The step must then be the one the row has set.
        tap(b->rectMissions.center());
        EXPECT_EQ(Config::Step, c.button ? Config::stepShowMissions : c.step) << c.what;
        eng::Destroy(b->gameObject());
        for (const char* name : {"Player", "Missions", "GuiControl"}) eng::Destroy(GameObject::Find(name));
        frames(1);
    }
}

TEST_F(Dashboard, SitsUnderThePauseButton) {
    ToolBoard* b = build();
    frames(1);
    const eng::Rect pause = GameObject::Find("GuiControl")->GetComponent<ManageGUI>()->rectPause;
    // The positions below are measured from this rectangle, so it must have been laid out first;
    // an empty one would make them meaningless.
    ASSERT_GT(pause.height, 0.f);
    // At 800 x 480 the plate is 115.2 x 22.5 and overlaps the button by 2 px.
    EXPECT_NEAR(b->rectImgSpeed.y, pause.yMax() - 2.f, 1e-3f);
    EXPECT_NEAR(b->rectImgSpeed.width, 115.2f, 1e-3f);
    EXPECT_NEAR(b->rectTexture.y, b->rectImgSpeed.yMax() + 4.f, 1e-3f);
    EXPECT_NEAR(b->rectMissions.y, b->rectTexture.yMax() + 4.f, 1e-3f);
    EXPECT_NEAR(b->rectMissions.height, 57.6f, 1e-3f);
    EXPECT_EQ(b->rectRank.center(), b->rectMissions.center());
    // The fill grows from the slot's left edge with the fuel.
    b->FillFuelCL = 0.5f;
    // The fill's rectangle is worked out during a frame. The slot begins at 26.1 px and is 84.15
    // px wide when full, so half a tank gives about 42.08 px.
    frames(1);
    EXPECT_NEAR(b->rectTextureFill.x, 0.2265625f * 115.2f, 1e-3f);
    EXPECT_NEAR(b->rectTextureFill.width, 0.5f * (0.95703125f - 0.2265625f) * 115.2f, 1e-3f);
}

TEST_F(Dashboard, TheRankButtonBlinksEveryHalfSecondForTwentySeconds) {
    ToolBoard* b = build();
    const float dt = 0.25f;  // exact in binary, so the clock lands on the phase edges
    const struct {
        float elapsed;
        bool lit;
        bool blinking;
    } timeline[] = {
        {0.25f, false, true}, {0.5f, false, true}, {0.75f, true, true},   {1.f, true, true},
        {1.25f, false, true}, {1.75f, true, true}, {19.75f, true, true},  {20.f, false, false},
        {25.f, false, false},
    };
    float elapsed = 0.f;
    for (const auto& t : timeline) {
        // Runs only the frames between the previous row and this one, so the rows must stay in
        // rising order. From 1.75 to 19.75 s that is 72 frames.
        frames(int(std::lround((t.elapsed - elapsed) / dt)), dt);
        elapsed = t.elapsed;
        EXPECT_EQ(b->mActive, t.lit) << t.elapsed;
        EXPECT_EQ(b->warnMission, t.blinking) << t.elapsed;
        EXPECT_EQ(background(), t.lit ? buttonLit : buttonNormal) << t.elapsed;
    }
    EXPECT_FALSE(b->warnMissionGUI);  // the calm picture stays for good
}

TEST_F(Dashboard, TheSecondTimeTheDashboardIsHiddenEndsTheBlinking) {
    ToolBoard* b = build();
    // Three quarters of a second reach the first lit phase, so a later unlit button shows that the
    // blinking was stopped.
    frames(3, 0.25f);
    ASSERT_TRUE(b->mActive);
    // The first hiding is the placement of the car at the start.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    frames(2, 0.25f);
    EXPECT_EQ(b->countDisable, 0);
    EXPECT_TRUE(b->warnMission);
    // This second hiding comes at 1.25 s, and the frame after it must already find the blink over,
    // long before its twenty seconds are up.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    frames(1, 0.25f);
    EXPECT_EQ(b->countDisable, 1);
    EXPECT_FALSE(b->warnMission);
    EXPECT_FALSE(b->mActive);
    // The picture in the skin is checked one frame after the flags have dropped.
    frames(1, 0.25f);
    EXPECT_EQ(background(), buttonNormal);
    // Further hiding changes nothing.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(b->countDisable, 1);
}

TEST_F(Dashboard, TheDialogCanvasSavesTheDashboardsFuel) {
    const struct {
        const char* what;
        bool canvasFirst;  // created before the dashboard in the same scene build
    } cases[] = {{"canvas after the dashboard", false}, {"canvas before the dashboard", true}};
    for (const auto& c : cases) {
        eng::Prefs::SetFloat("fuel", 0.4f);
        eng::Prefs::Save();
        UIActive* saver = nullptr;
        {
            // This batch encloses the one inside build(), so the canvas and the dashboard belong
            // to one scene build and only their order of creation differs.
            eng::Runtime::Batch batch;
            if (c.canvasFirst) saver = GameObject::Create("CanvasDialogs")->AddComponent<UIActive>();
            build();
            if (!c.canvasFirst) saver = GameObject::Create("CanvasDialogs")->AddComponent<UIActive>();
        }
        // The canvas saved at its creation: never a tank the dashboard had not read yet.
        EXPECT_EQ(savedFuel(), 0.4f) << c.what;
        frames(1);
        // Changes the tank in memory only. The file still holds 0.4, so reading 0.25 from it shows
        // that switching the canvas on again wrote the dashboard's value.
        board->FillFuelCL = 0.25f;
        saver->gameObject()->SetActive(false);
        saver->gameObject()->SetActive(true);  // a dialog shows
        EXPECT_EQ(savedFuel(), 0.25f) << c.what;
        for (const char* name : {"Player", "Missions", "GuiControl", "ToolBoard", "CanvasDialogs"})
            eng::Destroy(GameObject::Find(name));
        frames(1);
    }
}

TEST_F(Dashboard, ASceneWithoutADashboardLeavesTheStoredFuelAlone) {
    eng::Prefs::SetFloat("fuel", 0.7f);
    eng::Prefs::Save();
    auto* saver = GameObject::Create("CanvasDialogs")->AddComponent<UIActive>();
    // With no dashboard there is no tank to read, so the save must leave the key as it is. The
    // stored 0.7 can be confused neither with a full tank nor with the -1 of a missing key.
    saver->SavePref();
    EXPECT_EQ(savedFuel(), 0.7f);
}
