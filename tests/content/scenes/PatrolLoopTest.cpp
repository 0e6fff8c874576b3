// The patrol loop as a player meets it, through the game's own city scene:
// offers that are refused, left to time out and accepted, the loading
// dialog, a win paid into the profile, a loss that costs rank points, an
// empty tank, and a second session that starts from what the first saved.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../../engine/prefs/TempDir.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/rank/StarsMain.h"
#include "game/missions/rank/StarsOne.h"
#include "game/ui/ToolBoard.h"
#include "game/vehicle/CarPhysics.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// One run of the game: the modules a player's session has, the city loaded.
struct Session {
    explicit Session(const std::filesystem::path& profile) {
        Config::ResetToInitialValues();
        eng::Settings::clear();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(profile);
        rt.addModule(&physics);
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        frames(2);
    }
    ~Session() {
        eng::Time::setTimeScale(1);
        eng::Prefs::close();  // as the game does at quit
        eng::Settings::clear();
        Config::ResetToInitialValues();
    }
    void frames(int n) { rt.runFrames(n, kFrame); }
    void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
    // Runs until `done` holds; returns the simulated seconds it took (or -1).
    template <class F>
    float until(F done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return t;
            frames(1);
        }
        return done() ? limit : -1.f;
    }
    bool tap(const char* name) {
        const bool hit = ui.tap(name);
        frames(1);
        return hit;
    }
    static bool shown(const char* name) {
        eng::GameObject* g = eng::GameObject::FindIncludingInactive(name);
        return g && g->activeInHierarchy();
    }
    Patrolia* patrol() const { return Config::mySkidvane.get(); }
    // Scenarios that are not built yet get a stand-in that neither wins nor
    // loses, so the loop itself can be played; the test decides the result.
    void standInScenario() {
        const OneRMission* m = Config::currentRMISSION.get();
        if (!m || m->PrefabID == 0) return;
        const std::string path = "mission/M" + std::to_string(m->PrefabID) + "-prefab";
        if (!eng::Assets::exists(path)) eng::Assets::registerPrefab(path, [] { return eng::GameObject::Create("StandIn"); });
    }

    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::AudioSystem audio{eng::AudioSystem::Output::Silent};
    eng::InputSystem input;
    eng::InputInjector keys{input};
    eng::UiSystem ui;
};

int savedInt(const std::filesystem::path& file, const char* key, int fallback) {
    return eng::PrefStore::open(file)->getInt(key, fallback);
}

TEST(PatrolLoop, RefuseTimeOutAcceptWinLoseAndRefuelThenTheNextRunStartsFromTheSave) {
    TempDir dir;
    const auto profile = dir.path / "profile.db";
    int coinsAfter = 0, rankAfter = 0, orderAfter = 0, starsAfter = 0;
    {
        Session s(profile);
        Patrolia* patrol = s.patrol();
        ASSERT_NE(patrol, nullptr);
        ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);

        // The first offer arrives when the countdown says.
        const float first = s.until([&] { return patrol->TimeToAccept > 0; }, 30);
        EXPECT_NEAR(first, patrol->TimeBeforeMissionAwake, 0.1f);
        EXPECT_EQ(savedInt(profile, "currentmission", 0), 1) << "each offer advances the saved order";
        EXPECT_FALSE(Session::shown("BtAccept")) << "the call is analysed first";

        // Refused: the next offer after the refusal delay.
        s.seconds(2.f);  // the call types out
        EXPECT_TRUE(Session::shown("BtAccept"));
        ASSERT_TRUE(s.tap("BtRefuse"));
        EXPECT_FALSE(patrol->offerOpen());
        EXPECT_FALSE(Config::currentRMISSION);
        const float afterRefusal = s.until([&] { return patrol->TimeToAccept > 0; }, 30);
        EXPECT_NEAR(afterRefusal, patrol->TimeBeforeMissionAfterDecline, 0.1f);

        // Left alone: it times out at 17 s and counts as a refusal.
        const float open = s.until([&] { return !patrol->offerOpen(); }, 30);
        EXPECT_NEAR(open, 17.f, 0.1f);
        EXPECT_FALSE(Config::currentRMISSION);

        // Accepted: the loading dialog 1 s later, its go button 3.8 s after that.
        ASSERT_GT(s.until([&] { return patrol->TimeToAccept > 0; }, 30), 0);
        s.standInScenario();
        OneRMission* mission = Config::currentRMISSION.get();
        ASSERT_NE(mission, nullptr);
        const int reward = mission->EarnCoin;
        EXPECT_GT(reward, 0);
        s.seconds(2.f);  // the buttons come once the call is analysed
        ASSERT_TRUE(s.tap("BtAccept"));
        EXPECT_EQ(Config::Step, Config::stepLoadingMission);
        EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
        const float dialog = s.until([] { return Session::shown("LoadingMissionBox"); }, 5);
        EXPECT_NEAR(dialog, 1.f, 0.1f);
        const float go = s.until([] { return Session::shown("BtGo"); }, 10);
        EXPECT_NEAR(go, 3.8f, 0.1f);
        ASSERT_TRUE(s.tap("BtGo"));
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
        EXPECT_EQ(Config::MissionStep, Config::mstepInGame);

        // The developer's direct win: the win dialog pays a second later and saves it.
        const int coins0 = Config::COINS, rank0 = Config::RANK;
        patrol->ShowDirectWin();
        EXPECT_EQ(Config::Step, Config::stepWinMission);
        s.seconds(1.2f);
        EXPECT_EQ(Config::COINS, coins0 + reward);
        EXPECT_EQ(Config::RANK, std::max(rank0, 0) + reward);
        EXPECT_EQ(savedInt(profile, "coins", 0), coins0 + reward) << "flushed at the payout";
        EXPECT_EQ(savedInt(profile, "rank", -1), std::max(rank0, 0) + reward);
        s.seconds(3.f);  // the count-up
        ASSERT_TRUE(s.tap("BtContinue"));
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);
        const float next = s.until([&] { return patrol->TimeToAccept > 0; }, 60);
        EXPECT_GE(next, 35.f - 0.1f);
        EXPECT_LE(next, 42.f + 0.1f);

        // A lost call costs 0.7 of its reward in rank points, never below -1.
        s.standInScenario();
        OneRMission* lost = Config::currentRMISSION.get();
        ASSERT_NE(lost, nullptr);
        const int lostReward = lost->EarnCoin;
        s.seconds(2.f);
        ASSERT_TRUE(s.tap("BtAccept"));
        s.until([] { return Session::shown("BtGo"); }, 10);
        ASSERT_TRUE(s.tap("BtGo"));
        const int rankBefore = Config::RANK, coinsBefore = Config::COINS;
        patrol->ShowDirectLose();
        EXPECT_EQ(Config::Step, Config::stepFinFailed);
        s.seconds(1.2f);
        const int penalty = int(std::lround(0.7 * lostReward));
        EXPECT_EQ(Config::RANK, std::max(-1, rankBefore - penalty));
        EXPECT_EQ(Config::COINS, coinsBefore) << "coins are never taken";
        EXPECT_EQ(savedInt(profile, "rank", -1), Config::RANK);
        ASSERT_TRUE(s.tap("BtAbort"));
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);

        // An empty tank while driving: the refuel dialog 1.8 s later.
        eng::GameObject* boardObject = eng::GameObject::Find("ToolBoard");
        ASSERT_NE(boardObject, nullptr);
        ToolBoard* board = boardObject->GetComponent<ToolBoard>();
        ASSERT_NE(board, nullptr);
        board->FillFuelCL = 1e-5f;
        s.keys.pressKey(eng::Key::UpArrow);
        s.until([] { return Config::Step == Config::stepRefuel; }, 10);
        s.keys.releaseKey(eng::Key::UpArrow);
        EXPECT_EQ(Config::Step, Config::stepRefuel);
        EXPECT_FLOAT_EQ(board->FillFuelCL, 1.f);
        const float refuel = s.until([] { return Session::shown("LoadingMissionBox"); }, 5);
        EXPECT_NEAR(refuel, 1.8f, 0.1f);
        s.until([] { return Session::shown("BtGoFUEL"); }, 10);
        ASSERT_TRUE(s.tap("BtGoFUEL"));
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);

        // A star picked up on the way.
        StarsMain* stars = eng::GameObject::FindIncludingInactive("MainStars")->GetComponent<StarsMain>();
        ASSERT_NE(stars, nullptr);
        ASSERT_FALSE(stars->allStars.empty());
        StarsOne* star = stars->allStars.front().get();
        ASSERT_NE(star, nullptr);
        stars->GetOneMore(star->transform().position());
        eng::Prefs::SetInt("star-" + std::to_string(star->ID), 1);
        eng::Prefs::Save();

        coinsAfter = Config::COINS;
        rankAfter = Config::RANK;
        orderAfter = savedInt(profile, "currentmission", 0);
        starsAfter = savedInt(profile, "findstars", 0);
        EXPECT_EQ(starsAfter, 1);
    }
    {
        // The next run: start-up reads what the first one saved.
        Session s(profile);
        EXPECT_EQ(Config::COINS, coinsAfter);
        EXPECT_EQ(Config::RANK, rankAfter);
        EXPECT_EQ(savedInt(profile, "currentmission", 0), orderAfter);
        StarsMain* stars = eng::GameObject::FindIncludingInactive("MainStars")->GetComponent<StarsMain>();
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->findStars, starsAfter);
        EXPECT_FALSE(stars->allStars.front()->Available) << "a collected star stays collected";
        // The next offer continues the order where the first run left it.
        Patrolia* patrol = s.patrol();
        ASSERT_GT(s.until([&] { return patrol->TimeToAccept > 0; }, 30), 0);
        EXPECT_EQ(savedInt(profile, "currentmission", 0), orderAfter % int(patrol->MissionOrderID.size()) + 1);
    }
}

TEST(PatrolLoop, ADamagedProfilePlaysOnWithValuesInRange) {
    TempDir dir;
    const auto profile = dir.path / "profile.db";
    {
        auto store = eng::PrefStore::open(profile);
        store->setInt("rank", 99999);
        store->setInt("currentmission", -1);
        store->setFloat("fuel", std::nanf(""));
        store->flush();
    }
    Session s(profile);
    EXPECT_EQ(Config::RANK, 23999);
    ToolBoard* board = eng::GameObject::Find("ToolBoard")->GetComponent<ToolBoard>();
    EXPECT_FLOAT_EQ(board->FillFuelCL, 1.f);
    Patrolia* patrol = s.patrol();
    ASSERT_GT(s.until([&] { return patrol->TimeToAccept > 0; }, 30), 0);
    EXPECT_EQ(savedInt(profile, "currentmission", 0), 1) << "an order position before the start uses the first call";
}

}  // namespace
