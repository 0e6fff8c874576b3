#pragma once
// The real city scene with the mission assets registered, a call record the
// test fills in, the real lifecycle to launch it, and a scripted driver: the
// throttle key and a gamepad stick steering towards a point, as a player's
// hands would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "../../engine/prefs/TempDir.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/scenarios/ScenarioAssets.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/Fps.h"
#include "game/core/Param2Point.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"

namespace scenario_test {

inline constexpr float kDt = 1.f / 60.f;

class ScenarioCity : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        rt.addModule(&physics);
        content::registerGameScenes(rt);
        content::registerScenarioAssets();
        rt.loadSceneNow("FreeFlight");
        rt.runFrames(30, kDt);
    }
    void TearDown() override {
        releaseControls();
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }

    // A call of this type on asset n, as the dispatcher would have prepared it.
    OneRMission* record(Config::MissionType type, int prefabId, float timeleft, float speedCap = 0.f) {
        eng::GameObject* g = eng::GameObject::Create("TestCall");
        auto* m = g->AddComponent<OneRMission>();
        m->ID = prefabId;
        m->Type = type;
        m->PrefabID = prefabId;
        m->Timeleft = timeleft;
        m->Speed = speedCap;
        m->Traffic = false;  // the scripted driver does not dodge traffic
        m->DefaultObjectif = "测试目标";
        m->DefaultCoin = 100;
        m->EarnCoin = 100;
        rt.runFrames(1, kDt);
        return m;
    }

    // Accepted, loading dialog, Go: the asset is in the scene and the car waits for the throttle.
    void launch(OneRMission* m) {
        Config::currentRMISSION = m;
        missions()->PreLaunchMission();
        rt.runFrames(75, kDt);
        missions()->onClickLaunchMission();
        rt.runFrames(3, kDt);
        ASSERT_EQ(Config::MissionStep, Config::mstepInGame);
        ASSERT_NE(asset(m->PrefabID), nullptr) << content::scenarioAssetPath(m->PrefabID) << " not instantiated";
    }

    static eng::GameObject* asset(int prefabId) {
        return eng::GameObject::FindIncludingInactive("M" + std::to_string(prefabId) + "-prefab");
    }
    template <class T>
    static T* script(int prefabId) {
        eng::GameObject* a = asset(prefabId);
        return a ? a->GetComponentInChildren<T>(true) : nullptr;
    }

    static ManageMission* missions() { return Config::myMissionManager.get(); }
    static MyPlayerManager* player() { return Config::MyPlayer.get(); }
    static CarPhysics* car() { return player() ? player()->carPhysics.get() : nullptr; }
    static eng::Vec3 carPosition() { return player()->transform().position(); }

    // Where a player would have driven it: the car stands at `at`, facing yaw, at rest.
    void placeCar(const eng::Vec3& at, float yawDegrees) {
        player()->transform().setRotation(eng::eulerToQuat({0, yawDegrees, 0}));
        player()->transform().setPosition(at);
        if (eng::Rigidbody* rb = car()->thisRigidbody.get()) {
            rb->setVelocity({0, 0, 0});
            rb->setAngularVelocity({0, 0, 0});
        }
        rt.runFrames(2, kDt);
    }

    void throttle(bool on) {
        if (on == throttleHeld_) return;
        throttleHeld_ = on;
        if (on) keys.pressKey(eng::Key::UpArrow);
        else keys.releaseKey(eng::Key::UpArrow);
    }
    void steer(float stick) { keys.padAxis(0, eng::GamepadAxis::LeftX, std::clamp(stick, -1.f, 1.f)); }
    void releaseControls() {
        throttle(false);
        steer(0);
    }

    // Drives towards `target` at up to `speed` m/s for at most `seconds`, frame by frame,
    // until `done` says so. Returns whether `done` was met.
    bool driveTowards(const eng::Vec3& target, float speed, float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            if (done()) return true;
            Param2Point p;
            p.calculParam(carPosition(), target, player()->transform().eulerAngles().y);
            steer(p.angleXZ / 15.f);
            throttle(car()->Speed < speed);
            rt.step(kDt);
        }
        return done();
    }
    // The first throttle input moves the waiting car into play.
    void startDriving() {
        throttle(true);
        rt.runFrames(2, kDt);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    bool runUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            if (done()) return true;
            rt.step(kDt);
        }
        return done();
    }

    // A place on a road `distance` metres from `to`, for a run-up into it; the
    // yaw faces `to`.
    static std::pair<eng::Vec3, float> runUpTo(const eng::Vec3& to, float distance) {
        const city::CityLayout& city = content::cityLayout();
        const eng::Vec3 dirs[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
        for (const eng::Vec3& d : dirs) {
            auto lane = city.lanes.nearest(to + d * distance, 6.f, true);
            if (!lane) continue;
            eng::Vec3 at = lane->point;
            at.y = city.terrain.height(at.x, at.z) + 0.6f;
            const eng::Vec3 toward = to - at;
            return {at, std::atan2(toward.x, toward.z) * eng::kRad2Deg};
        }
        ADD_FAILURE() << "no road leads into (" << to.x << ", " << to.z << ")";
        return {to + eng::Vec3(0, 0.6f, -distance), 0.f};
    }

    // The slow-frame dialog opens on this frame: the watchdog has counted
    // enough slow seconds and the current one ends slow.
    Fps* openSlowFrameDialogNow() {
        eng::GameObject* g = eng::GameObject::Find("Fps");
        Fps* fps = g ? g->GetComponent<Fps>() : nullptr;
        if (!fps) {
            ADD_FAILURE() << "no Fps";
            return nullptr;
        }
        Config::checkLowFps = true;
        fps->countLowFps = 10;
        fps->currentFPS = 0;
        fps->lastTime = eng::Time::unscaledTime() - 0.999f;
        rt.step(kDt);
        EXPECT_TRUE(fps->dialogOpen());
        EXPECT_EQ(Config::Step, Config::stepPauseLowFps);
        return fps;
    }

    // Coins and rank points before an outcome, to check what the dialogs pay or take.
    struct Purse {
        int coins, rank;
    };
    static Purse purse() { return {Config::COINS, Config::RANK}; }
    int savedInt(const char* key, int fallback) const { return eng::PrefStore::open(dir.path / "profile.db")->getInt(key, fallback); }
    // A won call pays its reward in coins and rank points a second later, and saves them.
    void expectPaid(const Purse& before, int reward) {
        rt.runFrames(int(1.3f / kDt), kDt);
        EXPECT_EQ(Config::COINS, before.coins + reward);
        EXPECT_EQ(Config::RANK, std::max(before.rank, 0) + reward);
        EXPECT_EQ(savedInt("coins", 0), Config::COINS);
        EXPECT_EQ(savedInt("rank", -1), Config::RANK);
    }
    // A lost call costs 0.7 of its reward in rank points (never below -1), saved; coins stay.
    void expectPenalty(const Purse& before, int reward) {
        rt.runFrames(int(1.3f / kDt), kDt);
        EXPECT_EQ(Config::RANK, std::max(-1, before.rank - int(std::lround(0.7 * reward))));
        EXPECT_EQ(savedInt("rank", -1), Config::RANK);
        EXPECT_EQ(Config::COINS, before.coins);
    }
    static bool won() { return Config::Step == Config::stepWinMission && Config::MissionStep == Config::mstepEnd; }
    static bool lost() { return Config::Step == Config::stepFinFailed; }

    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::InputSystem input;
    eng::UiSystem ui;
    eng::InputInjector keys{input};
    bool throttleHeld_ = false;
};

}  // namespace scenario_test
