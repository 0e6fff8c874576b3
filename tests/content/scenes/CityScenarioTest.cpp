// The city scene as a player meets it: placed and waiting, driving off, and
// the slow-frame dialog answered with its buttons.
#include <gtest/gtest.h>

#include "../../engine/prefs/TempDir.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/Fps.h"
#include "game/vehicle/CarPhysics.h"

namespace {
class City : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        rt.addModule(&physics);
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
    }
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
};
}  // namespace

TEST_F(City, TheCarWaitsThenDrivesOffWithTheThrottle) {
    rt.runFrames(30, 1.f / 60);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    eng::GameObject* player = eng::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    auto* car = player->GetComponent<CarPhysics>();
    ASSERT_NE(car, nullptr);
    eng::InputInjector keys(input);
    keys.pressKey(eng::Key::UpArrow);
    rt.runFrames(180, 1.f / 60);  // 3 s of throttle
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_GT(car->Speed, 5.f);
    EXPECT_TRUE(std::isfinite(player->transform().position().x));
}

TEST_F(City, SlowFrameDialogOffersALowerQuality) {
    rt.runFrames(5, 1.f / 60);
    Config::Step = Config::stepInGame;
    eng::GameObject* fpsObject = eng::GameObject::Find("Fps");
    ASSERT_NE(fpsObject, nullptr);
    Fps* fps = fpsObject->GetComponent<Fps>();
    ASSERT_NE(fps, nullptr);
    for (int i = 0; i < 400 && !fps->dialogOpen(); ++i) rt.step(0.1f);  // ten frames a second
    ASSERT_TRUE(fps->dialogOpen());
    EXPECT_EQ(Config::Step, Config::stepPauseLowFps);
    ASSERT_NE(eng::GameObject::Find("PauseLowFps"), nullptr);  // shown
    EXPECT_TRUE(ui.tap("Yes"));
    rt.runFrames(3, 1.f / 60);
    EXPECT_FALSE(fps->dialogOpen());
    EXPECT_EQ(Config::Quality, -1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(eng::GameObject::Find("PauseLowFps"), nullptr);  // hidden again
}
