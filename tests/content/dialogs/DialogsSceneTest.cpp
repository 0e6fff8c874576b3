// The city's dialogs as the scene data builds them: hidden at the start,
// each opened by its behaviour, every button reaching its operation by a
// tap, the coin burst, and texts that fit their boxes inside their cards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/dialogs/Dialogs.h"
#include "content/gui/DrivingControls.h"
#include "content/gui/GuiAssets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Sprite.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Fps.h"
#include "game/core/ManageQuality.h"
#include "game/core/StartUp.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/dialogs/LoadingMissionGui.h"
#include "game/missions/dialogs/FlyingCoin.h"
#include "game/missions/dialogs/LostGui.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/PauseGui.h"
#include "game/missions/dialogs/WinGui.h"
#include "game/missions/rank/MissionsGui.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

using eng::GameObject;

class CityDialogs : public ::testing::Test {
public:
    static constexpr float kDt = 1.f / 16.f;

    CityDialogs() {
        Config::ResetToInitialValues();
        eng::Screen::set(800, 480, 160);
        StartUp::ClassifyScreen(800, 480, 160);
        eng::Prefs::open(dir.path / "profile.db");
        content::registerGuiAssets();
        rt.registerScene("Menu", 1, [] { GameObject::Create("MenuRoot"); });
        rt.registerSceneAlias("menu", "Menu");
        rt.registerScene("Garage", 2, [] { GameObject::Create("GarageRoot"); });
        rt.registerScene("City", 3, [this] {
            content::buildDrivingControls();
            GameObject* fps = GameObject::Create("Fps");
            fps->AddComponent<ManageQuality>();
            fps->AddComponent<Fps>();
            GameObject::Create("CanvasDrift");  // the driving overlay
            missions = GameObject::Create("Missions")->AddComponent<ManageMission>();
            for (int i = 0; i <= ManageMission::NB_RANK; ++i)
                missions->Ranks.push_back(eng::ui::Sprite::Create(nullptr, {float(i), 0, 1, 1}));
            call = GameObject::Create("Call")->AddComponent<OneRMission>();
            call->Type = Config::MissionType::GoA;
            call->Titre911 = "银行抢劫案";
            call->Message911 = "市中心银行发生抢劫，嫌疑人驾驶一辆白色轿车向东逃窜。请立即前往拦截。";
            call->DefaultObjectif = "拦截嫌疑车辆";
            call->SecondObjectif = "不要让它逃出城区";
            call->EarnCoin = 900;
            content::buildDialogs();
        });
        rt.loadSceneNow("City");
        frames(1);
        Config::Step = Config::stepInGame;
    }
    ~CityDialogs() override {
        eng::Time::setTimeScale(1);
        eng::AudioListener::setPause(false);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }

    void frames(int n) { rt.runFrames(n, kDt); }
    void seconds(float s) { frames(int(s / kDt + 0.5f)); }
    static GameObject* object(const char* name) { return eng::GameObject::FindIncludingInactive(name); }
    template <class T>
    static T* behaviour(const char* name) {
        GameObject* g = object(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static bool shown(const char* name) { return eng::GameObject::Find(name) != nullptr; }
    void tap(const char* name) {
        ASSERT_TRUE(ui.tap(name)) << name;
        frames(1);
    }
    void runningMission() {
        Config::currentRMISSION = call;
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepInGame;
    }

    TempDir dir;
    eng::Runtime rt;
    eng::UiSystem ui;
    ManageMission* missions = nullptr;
    OneRMission* call = nullptr;
};

const char* const kPanels[] = {"LoadingMissionBox", "WinBox", "LostBox", "PauseBox", "PauseLowFps", "MissionsBox"};

TEST_F(CityDialogs, NothingShowsAtTheStartAndTheManagerHoldsEveryPanel) {
    auto* manager = behaviour<ManageDialog>("GuiManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(shown("CanvasDialogs"));
    for (const char* panel : kPanels) {
        EXPECT_NE(object(panel), nullptr) << panel;
        EXPECT_FALSE(shown(panel)) << panel;
    }
    EXPECT_EQ(manager->Canvas.get(), object("CanvasDialogs"));
    EXPECT_EQ(manager->CanvasDrift.get(), object("CanvasDrift"));
    EXPECT_EQ(manager->LoadingMission.get(), object("LoadingMissionBox"));
    EXPECT_EQ(manager->WinUI.get(), object("WinBox"));
    EXPECT_EQ(manager->LostUI.get(), object("LostBox"));
    EXPECT_EQ(manager->PauseUI.get(), object("PauseBox"));
    EXPECT_EQ(manager->PauseLowFpsUI.get(), object("PauseLowFps"));
    EXPECT_EQ(manager->MissionsUI.get(), object("MissionsBox"));
    EXPECT_EQ(eng::Prefs::HasKey("lastposX"), false) << "the hidden canvas saved nothing yet";
}

TEST_F(CityDialogs, EveryDialogOpensThroughItsOwnBehaviour) {
    const struct {
        const char* panel;
        std::function<void(CityDialogs&)> open;
        float wait;
    } cases[] = {
        {"LoadingMissionBox", [](CityDialogs& t) { t.runningMission(); t.missions->PreLaunchMission(); }, 1.1f},
        {"LoadingMissionBox", [](CityDialogs& t) { t.missions->LoadingRefuel(); }, 1.9f},
        {"WinBox", [](CityDialogs& t) { t.runningMission(); t.missions->WinMission(); }, 1.1f},
        {"LostBox", [](CityDialogs& t) { t.runningMission(); t.missions->LostMission(); }, 1.1f},
        {"PauseBox", [](CityDialogs&) { behaviour<PauseGui>("PauseBox")->askForPause(); }, 0.1f},
        {"MissionsBox", [](CityDialogs& t) { t.missions->onClickMissionsShow(); }, 0.1f},
    };
    for (const auto& c : cases) {
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepNone;
        c.open(*this);
        seconds(c.wait);
        EXPECT_TRUE(shown(c.panel)) << c.panel;
        EXPECT_TRUE(shown("CanvasDialogs")) << c.panel;
        EXPECT_FALSE(shown("CanvasDrift")) << c.panel;
        behaviour<ManageDialog>("GuiManager")->showPause(false);  // closes whatever is open
        eng::Time::setTimeScale(1);
    }
}

TEST_F(CityDialogs, TheSlowFrameOfferShowsAndAnswersThroughItsButtons) {
    for (const char* answer : {"No", "Yes"}) {
        Config::checkLowFps = true;
        Config::Step = Config::stepInGame;
        Fps* fps = behaviour<Fps>("Fps");
        fps->countLowFps = 0;
        for (int i = 0; i < 400 && !fps->dialogOpen(); ++i) rt.step(0.1f);  // ten frames a second
        ASSERT_TRUE(fps->dialogOpen());
        EXPECT_TRUE(shown("PauseLowFps"));
        EXPECT_EQ(Config::Step, Config::stepPauseLowFps);
        tap(answer);
        EXPECT_FALSE(fps->dialogOpen());
        EXPECT_FALSE(shown("PauseLowFps"));
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
        EXPECT_EQ(Config::Quality, std::string(answer) == "Yes" ? -1 : 0) << answer;
    }
}

TEST_F(CityDialogs, EachButtonReachesItsOperation) {
    auto loading = [](CityDialogs& t) {
        t.runningMission();
        t.missions->PreLaunchMission();
        t.seconds(1.1f + 3.9f);
    };
    auto refuel = [](CityDialogs& t) {
        t.missions->LoadingRefuel();
        t.seconds(1.9f + 3.9f);
    };
    auto won = [](CityDialogs& t) {
        t.runningMission();
        t.missions->WinMission();
        t.seconds(1.1f);
    };
    auto lostMission = [](CityDialogs& t) {
        t.runningMission();
        t.missions->LostMission();
        t.seconds(1.1f);
    };
    auto paused = [](CityDialogs& t) {
        t.runningMission();
        behaviour<PauseGui>("PauseBox")->askForPause();
        t.frames(1);
    };
    auto rankPanel = [](CityDialogs& t) {
        t.missions->onClickMissionsShow();
        t.frames(1);
    };
    const struct {
        const char* what;
        std::function<void(CityDialogs&)> open;
        const char* button;
        std::function<bool()> reached;
    } cases[] = {
        {"go", loading, "BtGo", [] { return !shown("LoadingMissionBox") && Config::Step == Config::stepInGameButNotReady; }},
        {"refuel go", refuel, "BtGoFUEL", [] { return !shown("LoadingMissionBox") && Config::Step == Config::stepInGameButNotReady; }},
        {"continue", won, "BtContinue", [] { return Config::MissionStep == Config::mstepNone && !shown("WinBox"); }},
        {"win retry", won, "BtRetry", [] { return Config::Step == Config::stepLoadingMission; }},
        {"lost retry", lostMission, "BtRetry", [] { return Config::Step == Config::stepLoadingMission; }},
        {"lost abort", lostMission, "BtAbort", [] { return Config::MissionStep == Config::mstepNone && !shown("LostBox"); }},
        {"resume", paused, "BtResume", [] { return Config::Step == Config::stepInGame && !shown("PauseBox"); }},
        {"abort", paused, "BtRespawn", [] { return Config::MissionStep == Config::mstepNone && !shown("PauseBox"); }},
        {"restart", paused, "BtRetryingMission", [] { return Config::Step == Config::stepLoadingMission; }},
        {"wheel", paused, "CtrlWheel", [] { return Config::PadMode == 2; }},
        {"gyro", paused, "CtrlGyro", [] { return Config::PadMode == 0; }},
        {"left hand", paused, "OptLefthand", [] { return Config::leftHand == false; }},
        {"rank close", rankPanel, "BtClose", [] { return Config::Step == Config::stepInGameButNotReady && !shown("MissionsBox"); }},
    };
    for (const auto& c : cases) {
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepNone;
        Config::leftHand = true;
        Config::PadMode = 1;
        c.open(*this);
        tap(c.button);
        EXPECT_TRUE(c.reached()) << c.what;
        // Back to free driving for the next row.
        if (Config::Step == Config::stepPause) behaviour<PauseGui>("PauseBox")->askForPause();
        if (Config::Step == Config::stepLoadingMission) missions->onClickAbortMission();
        behaviour<ManageDialog>("GuiManager")->showPause(false);
        eng::Time::setTimeScale(1);
        frames(1);
    }
}

TEST_F(CityDialogs, TheWaysOutOfTheCityLoadTheirScenes) {
    const struct {
        std::function<void(CityDialogs&)> open;
        const char* button;
        const char* scene;
    } cases[] = {
        {[](CityDialogs&) { behaviour<PauseGui>("PauseBox")->askForPause(); }, "BtGarage", "Garage"},
        {[](CityDialogs&) { behaviour<PauseGui>("PauseBox")->askForPause(); }, "BtHome", "Menu"},
        {[](CityDialogs& t) { t.runningMission(); t.missions->LostMission(); t.seconds(1.1f); }, "BtHome", "Menu"},
    };
    for (const auto& c : cases) {
        Config::Step = Config::stepInGame;
        c.open(*this);
        frames(1);
        tap(c.button);
        EXPECT_EQ(rt.activeSceneName(), c.scene) << c.button;
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        rt.loadSceneNow("City");
        frames(1);
    }
}

TEST_F(CityDialogs, TheQualitySliderFollowsTheFinger) {
    behaviour<PauseGui>("PauseBox")->askForPause();
    frames(1);
    const eng::Rect strip = object("SliderQuality")->GetComponent<eng::ui::RectTransform>()->screenRect();
    const struct {
        float along;
        int quality;
    } cases[] = {{0.97f, 1}, {0.03f, -1}, {0.5f, 0}};
    for (const auto& c : cases) {
        const float x = strip.x + strip.width * c.along, y = strip.center().y;
        ui.pointerEvent({0, x, y, eng::PointerPhase::Began});
        ui.pointerEvent({0, x, y, eng::PointerPhase::Ended});
        frames(1);
        EXPECT_EQ(Config::Quality, c.quality) << c.along;
    }
}

TEST_F(CityDialogs, CoinsFlyUpFromTheBalanceAndAreGoneASecondLater) {
    runningMission();
    missions->WinMission();
    GameObject* balance = object("TotalCoins");
    seconds(1.1f + 1.3f);
    EXPECT_TRUE(balance->GetComponentsInChildren<FlyingCoin>().empty()) << "not before the count-up";
    seconds(0.3f);
    EXPECT_FALSE(balance->GetComponentsInChildren<FlyingCoin>().empty());
    seconds(1.8f);  // the last of the three bursts is gone too
    EXPECT_TRUE(balance->GetComponentsInChildren<FlyingCoin>().empty());
}

// Every label of an open dialog fits its box, and every box lies on its card.
void expectTextsFit(const char* panelName) {
    GameObject* panel = eng::GameObject::Find(panelName);
    ASSERT_NE(panel, nullptr) << panelName;
    const eng::Rect card = panel->transform().Find("Card")->gameObject()->GetComponent<eng::ui::RectTransform>()->canvasRect();
    for (eng::ui::Text* t : panel->GetComponentsInChildren<eng::ui::Text>()) {
        if (t->text.empty()) continue;
        const eng::Rect box = t->rectTransform()->canvasRect();
        const std::string where = std::string(panelName) + "/" + t->gameObject()->name + " \"" + t->text + "\"";
        EXPECT_LE(t->preferredHeight(), box.height + 0.5f) << where;
        EXPECT_GE(box.x, card.x - 0.5f) << where;
        EXPECT_LE(box.xMax(), card.xMax() + 0.5f) << where;
        EXPECT_GE(box.y, card.y - 0.5f) << where;
        EXPECT_LE(box.yMax(), card.yMax() + 0.5f) << where;
    }
}

TEST_F(CityDialogs, TextsFitTheirBoxesOnTheCards) {
    Config::RANK = 1500;
    Config::COINS = 1234567;
    Config::DistanceKM = 12345.6f;
    Config::MaxSpeed = 80.f;
    Config::failedExplication = "嫌疑人逃脱了，时间已到，请下次更快一点";
    const struct {
        const char* panel;
        std::function<void(CityDialogs&)> open;
    } cases[] = {
        {"LoadingMissionBox", [](CityDialogs& t) { t.runningMission(); t.missions->PreLaunchMission(); t.seconds(1.1f); }},
        {"LoadingMissionBox", [](CityDialogs& t) { t.missions->LoadingRefuel(); t.seconds(1.9f); }},
        {"WinBox", [](CityDialogs& t) { t.runningMission(); t.missions->WinMission(); t.seconds(4.5f); }},
        {"LostBox", [](CityDialogs& t) { t.runningMission(); t.missions->LostMission(); t.seconds(1.1f); }},
        {"PauseBox", [](CityDialogs& t) { t.runningMission(); behaviour<PauseGui>("PauseBox")->askForPause(); t.frames(1); }},
        {"MissionsBox", [](CityDialogs& t) { t.missions->onClickMissionsShow(); t.frames(2); }},
        {"PauseLowFps", [](CityDialogs& t) { behaviour<ManageDialog>("GuiManager")->showPauseLowFps(true); t.frames(1); }},
    };
    for (const auto& c : cases) {
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepNone;
        c.open(*this);
        expectTextsFit(c.panel);
        behaviour<ManageDialog>("GuiManager")->showPause(false);
        eng::Time::setTimeScale(1);
        frames(1);
    }
}

TEST_F(CityDialogs, TheCoverOverAnAdvertIsANamedAsset) {
    ASSERT_TRUE(eng::Assets::exists("LoadingAds"));
    GameObject* cover = eng::Instantiate(*eng::Assets::LoadPrefab("LoadingAds"));
    ASSERT_NE(cover, nullptr);
    seconds(2.f);
    EXPECT_EQ(eng::GameObject::Find("LoadingAds"), nullptr) << "it removes itself";
}

}  // namespace
