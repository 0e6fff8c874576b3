// Quality levels, the once-per-second culling tick, distance culling and the slow-frame watchdog.
#include <gtest/gtest.h>

#include "../../engine/prefs/TempDir.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/DistanceMarkers.h"
#include "game/core/Fps.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/core/ManageObject.h"
#include "game/core/ManageQuality.h"

using eng::GameObject;

namespace {
class Quality : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Prefs::open(dir.path / "p.db");
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camera = camObj->AddComponent<eng::Camera>();
        player = GameObject::Create("Player");
        GameObject* interior = GameObject::Create("InteriorHD", player);
        interiorRef = interior;
        GameObject::Create("CityCenter");
        sky = GameObject::Create("SkyboxCube");
    }
    void TearDown() override {
        eng::Prefs::close();
        eng::Time::setTimeScale(1);
        eng::AudioListener::setPause(false);
        Config::ResetToInitialValues();
    }
    ManageQuality* makeManager() {
        GameObject* fps = GameObject::Create("Fps");
        ManageQuality* q = nullptr;
        {
            eng::Runtime::Batch b;
            q = fps->AddComponent<ManageQuality>();
            q->SkyboxCube = sky;
            fpsBehaviour = fps->AddComponent<Fps>();
        }
        return q;
    }
    TempDir dir;
    eng::Runtime rt;
    eng::Camera* camera = nullptr;
    GameObject* player = nullptr;
    GameObject* sky = nullptr;
    eng::Ref<GameObject> interiorRef;
    Fps* fpsBehaviour = nullptr;
};
}  // namespace

TEST_F(Quality, LevelsApplyTheirValues) {
    const struct {
        int level; float far, object, small, medium, large, detailed; bool grass, interior, vertexLit;
    } cases[] = {
        {-1, 500, 500, 120, 250, 450, 20, false, false, true},
        {0, 800, 500, 140, 280, 500, 20, false, false, false},
        {1, 1300, 550, 180, 380, 600, 30, true, true, false},
    };
    for (const auto& c : cases) {
        Config::Quality = c.level;
        ManageQuality* q = makeManager();
        rt.step(0.02f);  // the level is applied on the first frame
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(camera->farClipPlane, c.far);
        EXPECT_FLOAT_EQ(Config::ObjectDistance, c.object);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[13], c.small);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[14], c.medium);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[15], c.large);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[8], 0.f);
        EXPECT_TRUE(camera->layerCullSpherical);
        EXPECT_FLOAT_EQ(q->currentDetailedRange(), c.detailed);
        EXPECT_EQ(q->currentTrafficCount(), 8);
        EXPECT_EQ(q->DetailDensity > 0, c.grass);
        EXPECT_EQ(interiorRef->activeSelf(), c.interior);
        EXPECT_EQ(camera->vertexLit, c.vertexLit) << "what the renderer reads";
        eng::Destroy(q->gameObject());
        rt.step(0.02f);
    }
    // The high level's sky box: edge 0.92 × 1300 / √2.
    EXPECT_NEAR(sky->transform().localScale().y, 845.7f, 0.1f);
    EXPECT_NEAR(sky->transform().localScale().x, 676.6f, 0.1f);
}

TEST_F(Quality, TheCityCarsSettingReplacesTheLevelsTrafficCountWhenItIsACount) {
    struct Case { const char* value; int cars; bool logged; };
    const Case cases[] = {{"200", 200, false}, {"0", 0, false}, {"", 8, false}, {"401", 8, true}, {"-3", 8, true}, {"12 cars", 8, true}};
    for (const Case& c : cases) {
        eng::Settings::set(ManageQuality::kCityCarsSetting, c.value);
        eng::LogCapture log;
        ManageQuality* q = makeManager();
        rt.step(0.02f);
        EXPECT_EQ(q->currentTrafficCount(), c.cars) << "'" << c.value << "'";
        EXPECT_EQ(log.count(ManageQuality::kCityCarsSetting), c.logged ? 1 : 0) << "'" << c.value << "'";
        eng::Destroy(q->gameObject());
        rt.step(0.02f);
    }
    eng::Settings::unset(ManageQuality::kCityCarsSetting);
}

TEST_F(Quality, TickIsTrueForOneFramePerSecondAnd999ForcesIt) {
    makeManager();
    int ticks = 0;
    rt.step(0.02f);
    ticks += Config::refreshObjectQuality;  // the first frame ticks
    for (int i = 0; i < 149; ++i) {
        rt.step(0.02f);
        ticks += Config::refreshObjectQuality;
    }
    EXPECT_EQ(ticks, 3);  // 0, ~1.02 and ~2.04 s
    rt.runFrames(10, 0.02f);
    ASSERT_FALSE(Config::refreshObjectQuality);
    Config::refreshObjectQualityTime = 999.f;  // after a teleport
    rt.step(0.02f);
    EXPECT_TRUE(Config::refreshObjectQuality);
}

TEST_F(Quality, DistanceCullingRunsOnTicksOnly) {
    makeManager();
    GameObject* nearObj = GameObject::Create("near");
    nearObj->AddComponent<DistanceObject>();
    nearObj->transform().setPosition({100, 0, 100});
    GameObject* farObj = GameObject::Create("far");
    farObj->AddComponent<DistanceObject>();
    farObj->transform().setPosition({400, 0, 200});  // Manhattan 600 > 500
    GameObject* mini = GameObject::Create("mini");
    mini->AddComponent<DistanceObjectMini>();
    mini->transform().setPosition({100, 0, 100});  // 200 > 500/3
    GameObject* track = GameObject::Create("track");
    track->AddComponent<DistanceObjectTrack>()->DistanceMax = 1000;
    track->transform().setPosition({400, 0, 200});
    GameObject* mission = GameObject::Create("mission");
    mission->AddComponent<DistanceObjectMission>();
    mission->transform().setPosition({10, 0, 0});
    GameObject::Create("ManageObject")->AddComponent<ManageObject>();
    rt.runFrames(2, 0.02f);
    EXPECT_TRUE(nearObj->activeSelf());
    EXPECT_FALSE(farObj->activeSelf());
    EXPECT_FALSE(mini->activeSelf());
    EXPECT_TRUE(track->activeSelf());
    EXPECT_TRUE(mission->activeSelf());
    // During a mission, mission-only objects keep their last free-driving state.
    Config::MissionStep = Config::mstepInGame;
    mission->transform().setPosition({900, 0, 0});
    rt.runFrames(60, 0.02f);
    EXPECT_TRUE(mission->activeSelf());
    Config::MissionStep = Config::mstepNone;
    rt.runFrames(60, 0.02f);
    EXPECT_FALSE(mission->activeSelf());
    // A far object that comes near shows again at the next tick, not before.
    farObj->transform().setPosition({50, 0, 0});
    Config::refreshObjectQualityTime = 0.f;
    rt.step(0.02f);
    EXPECT_FALSE(farObj->activeSelf());
    rt.runFrames(55, 0.02f);
    EXPECT_TRUE(farObj->activeSelf());
}

TEST_F(Quality, DetailGroupFollowsThePlayer) {
    makeManager();
    GameObject* group = GameObject::Create("group");
    GameObject* lamp = GameObject::Create("lamp");
    auto* detail = group->AddComponent<ManageObjectDetail>();
    detail->allActive.emplace_back(lamp);
    detail->DistanceMult = 0.5f;  // 250 m
    group->transform().setPosition({300, 0, 0});
    rt.runFrames(2, 0.02f);
    EXPECT_FALSE(detail->isActive);
    EXPECT_FALSE(lamp->activeSelf());
    player->transform().setPosition({100, 0, 0});
    rt.runFrames(55, 0.02f);
    EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(Quality, EleventhSlowSecondOpensTheSlowFrameDialog) {
    makeManager();
    GameObject* dialog = GameObject::Create("PauseLowFps");
    auto* dialogs = GameObject::Create("GuiManager")->AddComponent<ManageDialog>();
    dialogs->PauseLowFpsUI = dialog;
    dialog->SetActive(false);
    fpsBehaviour->myDialogs = dialogs;
    Config::Step = Config::stepInGame;
    // 20 frames a second is slow; fast seconds in between do not reset the count.
    auto slowUntil = [&](int count) {
        for (int i = 0; i < 2000 && fpsBehaviour->countLowFps < count; ++i) rt.step(0.05f);
    };
    slowUntil(5);
    rt.runFrames(3 * 60, 1.f / 60);
    EXPECT_EQ(fpsBehaviour->countLowFps, 5);
    slowUntil(10);
    EXPECT_EQ(fpsBehaviour->countLowFps, 10);
    rt.runFrames(10, 0.05f);  // half a slow second more
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepInGame);
    slowUntil(11);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepPauseLowFps);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_TRUE(eng::AudioListener::isPaused());
    EXPECT_EQ(eng::Prefs::GetInt("checklowfps"), 1);
    EXPECT_FALSE(Config::checkLowFps);
    // Accepting lowers the quality for this run only.
    fpsBehaviour->onClick_FpsIncreasePerf();
    EXPECT_EQ(Config::Quality, -1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 500.f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(eng::Prefs::GetInt("quality", 0), 0);
}

TEST_F(Quality, WatchdogStaysQuietOutsideDrivingAndAtLowQuality) {
    const struct { int step; int quality; } cases[] = {{Config::stepPause, 0}, {Config::stepInGame, -1}};
    for (const auto& c : cases) {
        Config::Step = c.step;
        Config::Quality = c.quality;
        makeManager();
        rt.runFrames(20 * 20, 0.05f);
        EXPECT_EQ(fpsBehaviour->countLowFps, 0) << c.step << "/" << c.quality;
        EXPECT_NE(Config::Step, Config::stepPauseLowFps);
    }
}
