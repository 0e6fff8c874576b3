// Start-up: screen classes, profile loading, service objects, the player's car.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"
#include "game/core/DontDestroy.h"
#include "game/core/StartUp.h"
#include "game/core/UIActive.h"
#include "game/ui/ToolBoard.h"
#include "../../engine/prefs/TempDir.h"

using eng::GameObject;

TEST(StartUpScreen, DeviceClassesAndVirtualScreen) {
    const struct {
        int w, h; float dpi;
        bool tablet, mini, miniTablet;
        float fictifW, fictifH, widthRatio, heightRatio;
    } cases[] = {
        {1920, 1080, 400, false, false, true, 800, 450, 2.4f, 2.4f},
        {1080, 1920, 400, false, false, true, 800, 450, 2.4f, 2.4f},     // orientation does not matter
        {2340, 1080, 400, true, false, false, 1040, 480, 2.25f, 2.25f},  // wider than 1.82; 5.85 in long side
        {1280, 720, 160, true, false, false, 800, 450, 1.6f, 1.6f},
        {800, 480, 96, false, false, false, 800, 480, 1.f, 1.f},
        {640, 360, 96, false, true, false, 800, 450, 0.8f, 0.8f},
        {1280, 720, 0, false, false, false, 800, 450, 1.6f, 1.6f},       // no DPI reported: no class
        {0, 0, 96, false, false, false, 800, 480, 1.f, 1.f},             // unsized surface counts as 800 x 480
    };
    for (const auto& c : cases) {
        Config::ResetToInitialValues();
        StartUp::ClassifyScreen(c.w, c.h, c.dpi);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi));
        EXPECT_EQ(Config::Tablette, c.tablet);
        EXPECT_EQ(Config::Mini, c.mini);
        EXPECT_EQ(Config::MiniTablette, c.miniTablet);
        EXPECT_NEAR(Config::FictifWidth, c.fictifW, 1e-3f);
        EXPECT_NEAR(Config::FictifHeight, c.fictifH, 1e-3f);
        EXPECT_NEAR(Config::WidthRatio, c.widthRatio, 1e-4f);
        EXPECT_NEAR(Config::HeightRatio, c.heightRatio, 1e-4f);
        EXPECT_TRUE(std::isfinite(Config::WidthRatio) && std::isfinite(Config::HeightRatio));
    }
}

namespace {
class StartUpScene : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        eng::Prefs::open(dir.path / "profile.db");
        for (const char* name : {"ClicButton", "GoogleAnalytics", "IASController", "Admob"})
            eng::Assets::registerPrefab(name, [name] {
                GameObject* g = GameObject::Create(name);
                g->AddComponent<DontDestroy>();
                if (std::string_view(name) == "Admob") g->AddComponent<AdmobController>();
                return g;
            });
        eng::Assets::registerPrefab("car/Car1", [] { return GameObject::Create("Car1"); });
        eng::Assets::registerPrefab("car/Car2", [] { return GameObject::Create("Car2"); });
        rt.registerScene("Menu", 1, [] { GameObject::Create("StartUp")->AddComponent<StartUp>()->FromInGame = false; });
        rt.registerScene("FreeFlight", 3, [] {
            // Fields set in the scene take effect before Awake, as scene data does.
            auto* s = GameObject::Create("StartUp")->AddComponent<StartUp>();
            s->initCAR = true;
        });
    }
    void TearDown() override {
        eng::Prefs::close();
        eng::Assets::clearAll();
        Config::ResetToInitialValues();
    }
    TempDir dir;
    eng::Runtime rt;
};
}  // namespace

TEST_F(StartUpScene, FreshProfileGivesTheKeyTableDefaults) {
    rt.loadSceneNow("Menu");
    EXPECT_TRUE(Config::isInitailzed);
    EXPECT_EQ(Config::COINS, 0);
    EXPECT_EQ(Config::RANK, -1);
    EXPECT_EQ(Config::CAR, 1);
    EXPECT_EQ(Config::COLORSMOKE, eng::Color(1, 1, 1, 1));
    EXPECT_EQ(Config::TIRE, 0);
    EXPECT_EQ(Config::RENDERER, 0);
    EXPECT_FLOAT_EQ(Config::MaxSpeed, 0.f);
    EXPECT_FLOAT_EQ(Config::DistanceKM, 0.f);
    EXPECT_TRUE(Config::leftHand);
    EXPECT_EQ(Config::PadMode, 1);
    EXPECT_EQ(Config::Quality, 0);
    EXPECT_FALSE(Config::muteAll);
    EXPECT_FALSE(Config::muteMusic);
    EXPECT_EQ(Config::PubProvider, 0);
    EXPECT_TRUE(Config::checkLowFps);
    EXPECT_EQ(GameObject::Find("Player"), nullptr);  // the menu does not build a car
}

TEST_F(StartUpScene, StoredValuesAreLoadedAndQualityIsClamped) {
    auto& p = eng::Prefs::store();
    p.setInt("coins", 4200);
    p.setInt("rank", 2500);
    p.setInt("car", 2);
    p.setFloat("smokecolor-g", 0.25f);
    p.setInt("lefthand", 0);
    p.setInt("pad", 2);
    p.setInt("quality", 7);
    p.setInt("mutemusic", 5);
    p.setInt("muteall", 1);
    p.setInt("pubprovider", 3);
    p.setInt("checklowfps", 2);
    rt.loadSceneNow("Menu");
    EXPECT_EQ(Config::COINS, 4200);
    EXPECT_EQ(Config::RANK, 2500);
    EXPECT_EQ(Config::CAR, 2);
    EXPECT_EQ(Config::COLORSMOKE, eng::Color(1, 0.25f, 1, 1));
    EXPECT_FALSE(Config::leftHand);
    EXPECT_EQ(Config::PadMode, 2);
    EXPECT_EQ(Config::Quality, 1);
    EXPECT_TRUE(Config::muteMusic);
    EXPECT_TRUE(Config::muteAll);
    EXPECT_TRUE(eng::AudioListener::isPaused());
    EXPECT_EQ(Config::PubProvider, 3);
    EXPECT_FALSE(Config::checkLowFps);  // fired in two runs already
}

TEST_F(StartUpScene, ProfileIsLoadedOncePerProcessAndServicesExistOnce) {
    rt.loadSceneNow("Menu");
    Config::COINS = 77;  // changed in memory by play
    eng::Prefs::store().setInt("coins", 5);
    rt.LoadScene("FreeFlight");
    rt.step(0.02f);
    rt.LoadScene("Menu");
    rt.step(0.02f);
    EXPECT_EQ(Config::COINS, 77);
    for (const char* name : {"ClicButton", "GoogleAnalytics", "IASController", "Admob"}) {
        int count = 0;
        for (auto* s : eng::loadedScenes())
            for (const auto& o : s->objects()) count += o->name == name;
        EXPECT_EQ(count, 1) << name;
    }
}

TEST_F(StartUpScene, CityCreatesThePlayerCarAtTheLastSavedPosition) {
    rt.loadSceneNow("FreeFlight");
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().position(), eng::Vec3(-319, 41, -985));
}

TEST_F(StartUpScene, AMissingCarAssetFallsBackToTheFirstCar) {
    for (int stored : {0, 99, -3}) {
        Config::ResetToInitialValues();
        eng::Prefs::store().setInt("car", stored);
        eng::Prefs::store().setFloat("lastposX", 10.f);
        eng::LogCapture log;
        rt.loadSceneNow("FreeFlight");
        GameObject* player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr) << stored;
        EXPECT_EQ(player->transform().position().x, 10.f);
        EXPECT_EQ(log.count("using car/Car1"), 1) << stored;
    }
}

TEST_F(StartUpScene, DriftIsKeptOnceForced) {
    rt.registerScene("DriftTrack", 4, [] {
        auto* s = GameObject::Create("StartUp")->AddComponent<StartUp>();
        s->forceModeNormalDrift = 2;
    });
    rt.loadSceneNow("FreeFlight");
    EXPECT_FALSE(Config::MODE_DRIFT);
    rt.loadSceneNow("DriftTrack");
    EXPECT_TRUE(Config::MODE_DRIFT);
    rt.loadSceneNow("FreeFlight");
    EXPECT_TRUE(Config::MODE_DRIFT);
}

TEST_F(StartUpScene, SavePrefWritesTotalsPositionAndFuelForTheNextRun) {
    rt.loadSceneNow("FreeFlight");
    GameObject::Find("Player")->transform().setPosition({12.5f, 40.75f, -300.f});
    // The dashboard holds the tank (and reads the saved totals when it is made).
    GameObject* boardObject = GameObject::Find("ToolBoard");
    if (!boardObject) boardObject = GameObject::Create("ToolBoard");
    ToolBoard* board = boardObject->GetComponent<ToolBoard>();
    if (!board) board = boardObject->AddComponent<ToolBoard>();
    board->FillFuelCL = 0.4f;
    Config::DistanceKM = 3.25f;
    Config::MaxSpeed = 31.f;
    GameObject* canvas = GameObject::Create("CanvasDialogs");
    canvas->SetActive(false);
    auto* saver = canvas->AddComponent<UIActive>();
    canvas->SetActive(true);  // a dialog shows
    // Reopen the file as the next run would.
    auto saved = eng::PrefStore::open(dir.path / "profile.db");
    EXPECT_FLOAT_EQ(saved->getFloat("distancekm"), 3.25f);
    EXPECT_FLOAT_EQ(saved->getFloat("maxspeed"), 31.f);
    EXPECT_FLOAT_EQ(saved->getFloat("lastposX"), 12.5f);
    EXPECT_FLOAT_EQ(saved->getFloat("lastposY"), 40.75f);
    EXPECT_FLOAT_EQ(saved->getFloat("lastposZ"), -300.f);
    EXPECT_FLOAT_EQ(saved->getFloat("fuel"), 0.4f);
    // The garage button saves the same way before it leaves.
    board->FillFuelCL = 0.9f;
    saver->SavePref();
    EXPECT_FLOAT_EQ(eng::PrefStore::open(dir.path / "profile.db")->getFloat("fuel"), 0.9f);
}
