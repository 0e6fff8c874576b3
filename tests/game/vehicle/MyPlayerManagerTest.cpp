// The player root: the back key per game state, the application-pause event,
// and the steering controls it hides for the pad mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/ui/InputClavier.h"
#include "game/vehicle/MyPlayerManager.h"
#include "game/vehicle/PlayerMove.h"

using eng::GameObject;

namespace {

// Stand-ins for the mission flow, the pause menu and the slow-frame dialog,
// named as the player root looks them up. They record which operation the
// back key reached.
std::vector<std::string> g_calls;

class ManageMission : public eng::Behaviour {
public:
    void Awake() override {
        registerInvocable("onClickAbortMission", &ManageMission::abort);
        registerInvocable("onClickWinEndMission", &ManageMission::winEnd);
        registerInvocable("onClickMissionsHide", &ManageMission::missionsHide);
    }
    void abort() { g_calls.push_back("onClickAbortMission"); }
    void winEnd() { g_calls.push_back("onClickWinEndMission"); }
    void missionsHide() { g_calls.push_back("onClickMissionsHide"); }
};

class PauseGui : public eng::Behaviour {
public:
    void Awake() override { registerInvocable("askForPause", &PauseGui::askForPause); }
    void askForPause() { g_calls.push_back("askForPause"); }
};

class Fps : public eng::Behaviour {
public:
    void Awake() override { registerInvocable("onClick_FpsNo", &Fps::onClick_FpsNo); }
    void onClick_FpsNo() { g_calls.push_back("onClick_FpsNo"); }
};

struct PlayerScene {
    eng::Runtime rt;
    eng::InputSystem input;
    eng::InputInjector inject{input};
    MyPlayerManager* root = nullptr;

    explicit PlayerScene(bool withPartners = true) {
        Config::ResetToInitialValues();
        g_calls.clear();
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
    const struct { int step; const char* call; bool toMenu; } cases[] = {
        {Config::stepIntroCam, nullptr, false},
        {Config::stepFin, nullptr, true},
        {Config::stepFinFailed, nullptr, true},
        {Config::stepRefuel, nullptr, true},
        {Config::stepLoadingMission, "onClickAbortMission", false},
        {Config::stepWinMission, "onClickWinEndMission", false},
        {Config::stepShowMissions, "onClickMissionsHide", false},
        {Config::stepPauseLowFps, "onClick_FpsNo", false},
        {Config::stepInGame, "askForPause", false},
        {Config::stepInGameButNotReady, "askForPause", false},
        {Config::stepPause, "askForPause", false},  // a second press closes the menu
        {Config::stepRotation, "askForPause", false},
    };
    for (const auto& c : cases) {
        PlayerScene s;
        Config::Step = c.step;
        s.pressBack();
        if (c.call) {
            ASSERT_EQ(g_calls.size(), 1u) << c.step;
            EXPECT_EQ(g_calls[0], c.call) << c.step;
        } else {
            EXPECT_TRUE(g_calls.empty()) << c.step;
        }
        EXPECT_EQ(s.rt.activeSceneName(), c.toMenu ? "Menu" : "FreeFlight") << c.step;
    }
}

TEST(MyPlayerManager, BackKeyWithoutPartnersInTheSceneDoesNothingHarmful) {
    for (int step : {Config::stepInGame, Config::stepLoadingMission, Config::stepPauseLowFps}) {
        PlayerScene s(false);
        Config::Step = step;
        s.pressBack();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(s.rt.activeSceneName(), "FreeFlight");
    }
}

TEST(MyPlayerManager, SuspendPausesTheGameAndAPausedGameStaysSilent) {
    {
        PlayerScene s;
        Config::Step = Config::stepInGame;
        s.rt.sendApplicationPause(true);
        EXPECT_EQ(g_calls, std::vector<std::string>{"askForPause"});
    }
    {
        PlayerScene s;
        Config::Step = Config::stepPause;
        eng::AudioListener::setPause(false);
        s.rt.sendApplicationPause(true);
        s.rt.sendApplicationPause(false);
        EXPECT_TRUE(g_calls.empty());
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
