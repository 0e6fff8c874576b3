#pragma once
// The city scene as the game builds it, with the dispatcher and the offer
// panel added when the scene does not build them yet: headless, with physics,
// input and the retained UI, on a fresh profile.
#include <gtest/gtest.h>

#include "content/missions/OfferPanelBuilder.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/Text.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/ManageMission.h"
#include "game/vehicle/MyPlayerManager.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/traffic/ArrestBeacon.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficManager.h"
#include "tests/content/missions/PatrolInCity.h"
#include "tests/engine/prefs/TempDir.h"

namespace patrol_city_test {

class CityPatrolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        eng::Random::global().setSeed(5);
        rt.addModule(&physics);
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        addPatrolToCity();
        patrol = Config::mySkidvane.get();
        ASSERT_NE(patrol, nullptr);
        panel = patrol->myMissionUI.get();
        ASSERT_NE(panel, nullptr);
        traffic = eng::GameObject::Find("TrafficCarsContainer")->GetComponent<TrafficManager>();
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }
    void seconds(float s, float dt = 1.f / 30) { rt.runFrames(int(s / dt + 0.5f), dt); }
    OneRMission* offered() const { return Config::currentRMISSION.get(); }
    // Moves the order to the first call of `type` and waits for the countdown to offer it.
    void waitForOffer(Config::MissionType type) {
        int position = 0;
        while (position < int(patrol->MissionOrderID.size()) &&
               patrol->GetMissionFromID(patrol->MissionOrderID[std::size_t(position)])->Type != type)
            ++position;
        profile::Set(profile::currentMission, position);
        for (int i = 0; i < 900 && !patrol->offerOpen(); ++i) seconds(1.f / 30);
        ASSERT_TRUE(patrol->offerOpen());
        ASSERT_EQ(offered()->Type, type);
    }

    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::InputSystem input;
    eng::UiSystem ui;
    Patrolia* patrol = nullptr;
    CanvasMission* panel = nullptr;
    TrafficManager* traffic = nullptr;
};

}  // namespace patrol_city_test
