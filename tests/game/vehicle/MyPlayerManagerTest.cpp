// The player root: the back key per game state, the application-pause event,
// and the steering controls it hides for the pad mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/Fps.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/PauseGui.h"
#include "game/ui/InputClavier.h"
#include "game/vehicle/MyPlayerManager.h"
#include "game/vehicle/PlayerMove.h"

using eng::GameObject;

namespace {

// The player root's real partners, found by the names the city gives them.
struct PlayerScene {
    eng::Runtime rt;
    eng::InputSystem input;
    eng::InputInjector inject{input};
    MyPlayerManager* root = nullptr;

    explicit PlayerScene(bool withPartners = true) {
        Config::ResetToInitialValues();
        rt.registerScene("Menu", 1, [] { GameObject::Create("MenuRoot"); });
        rt.registerSceneAlias("menu", "Menu");
        rt.registerScene("FreeFlight", 2, [this, withPartners] {
            if (withPartners) {
                GameObject::Create("Missions")->AddComponent<ManageMission>();
                GameObject::Create("PauseBox")->AddComponent<PauseGui>();
                GameObject::Create("Fps")->AddComponent<Fps>();
            }
            GameObject* player = GameObject::Create("Player");
            player->AddComponent<InputClavier>();
            player->AddComponent<PlayerMove>();
            root = player->AddComponent<MyPlayerManager>();
        });
        rt.loadSceneNow("FreeFlight");
        rt.step(0.02f);
    }
    ~PlayerScene() { Config::ResetToInitialValues(); }

    void pressBack() {
        inject.pressKey(eng::Key::Escape);
        rt.step(0.02f);
        inject.releaseKey(eng::Key::Escape);
        rt.step(0.02f);
    }
};

TEST(MyPlayerManager, CreationRegistersTheRootAndStartsWithNothingPlaced) {
    Config::Step = Config::stepWinMission;
    PlayerScene s;
    EXPECT_EQ(Config::MyPlayer.get(), s.root);
    EXPECT_NE(s.root->playerMove.get(), nullptr);
    EXPECT_NE(s.root->inClavier.get(), nullptr);  // desktop: keyboard and mouse
}

TEST(MyPlayerManager, BackKeyActsOnTheCurrentState) {
    // What the player sees after the key: the state it leads to, or the menu.
    const struct { const char* what; int step; int after; bool toMenu; } cases[] = {
        {"intro camera: nothing", Config::stepIntroCam, Config::stepIntroCam, false},
        {"finished", Config::stepFin, Config::stepFin, true},
        {"lost dialog", Config::stepFinFailed, Config::stepFinFailed, true},
        {"refuel", Config::stepRefuel, Config::stepRefuel, true},
        {"loading dialog: abort", Config::stepLoadingMission, Config::stepInGameButNotReady, false},
        {"win dialog: continue", Config::stepWinMission, Config::stepInGameButNotReady, false},
        {"rank panel: close", Config::stepShowMissions, Config::stepInGameButNotReady, false},
        {"slow-frame dialog: no", Config::stepPauseLowFps, Config::stepInGameButNotReady, false},
        {"driving: pause", Config::stepInGame, Config::stepPause, false},
        {"waiting: pause", Config::stepInGameButNotReady, Config::stepPause, false},
        {"paused: resume", Config::stepPause, Config::stepInGame, false},
        {"nothing placed: pause", Config::stepRotation, Config::stepPause, false},
    };
    for (const auto& c : cases) {
        PlayerScene s;
        Config::Step = c.step;
        Config::LastStep = Config::stepInGame;
        s.pressBack();
        EXPECT_EQ(s.rt.activeSceneName(), c.toMenu ? "Menu" : "FreeFlight") << c.what;
        if (!c.toMenu) {
            EXPECT_EQ(Config::Step, c.after) << c.what;
        }
        eng::Time::setTimeScale(1);
    }
}

TEST(MyPlayerManager, BackKeyWithoutPartnersInTheSceneDoesNothingHarmful) {
    for (int step : {Config::stepInGame, Config::stepLoadingMission, Config::stepPauseLowFps}) {
        PlayerScene s(false);
        Config::Step = step;
        s.pressBack();
        EXPECT_EQ(Config::Step, step);
        EXPECT_EQ(s.rt.activeSceneName(), "FreeFlight");
    }
}

TEST(MyPlayerManager, SuspendPausesTheGameAndAPausedGameStaysSilent) {
    {
        PlayerScene s;
        Config::Step = Config::stepInGame;
        s.rt.sendApplicationPause(true);
        EXPECT_EQ(Config::Step, Config::stepPause) << "the game comes back paused";
        eng::Time::setTimeScale(1);
    }
    {
        PlayerScene s;
        Config::Step = Config::stepPause;
        eng::AudioListener::setPause(false);
        s.rt.sendApplicationPause(true);
        s.rt.sendApplicationPause(false);
        EXPECT_EQ(Config::Step, Config::stepPause);
        EXPECT_TRUE(eng::AudioListener::isPaused());
        eng::AudioListener::setPause(false);
    }
}

TEST(MyPlayerManager, HidesTheSteeringControlsThePadModeDoesNotUse) {
    const struct { int padMode; bool rightPad, steerPad; } cases[] = {
        {0, false, false}, {1, true, false}, {2, false, true}, {9, false, false},
    };
    for (const auto& c : cases) {
        eng::Runtime rt;
        Config::ResetToInitialValues();
        Config::PadMode = c.padMode;
        GameObject* right = GameObject::Create("RightPad");
        GameObject* steer = GameObject::Create("SteerPad");
        GameObject* controls = GameObject::Create("AllControl");
        Config::AllControl = controls;
        GameObject* player = GameObject::Create("Player");
        player->AddComponent<PlayerMove>();
        player->AddComponent<MyPlayerManager>();
        rt.step(0.02f);
        EXPECT_EQ(right->activeSelf(), c.rightPad) << c.padMode;
        EXPECT_EQ(steer->activeSelf(), c.steerPad) << c.padMode;
        EXPECT_FALSE(controls->activeSelf()) << "the mission flow shows the controls once the car is placed";
    }
    Config::ResetToInitialValues();
}

}  // namespace
