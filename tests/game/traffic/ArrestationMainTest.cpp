// The arrest procedure through the real mission lifecycle on flat ground,
// with the police car, a hand-built suspect and the real arrest asset: the
// panel, the approach, contact damage, the win after 0.8 s, the loss on time,
// and the faults a literal reading leaves (a loss followed by contact paying
// a reward, a losing frame that still sets the suspect fleeing, a win lost
// to a dialog opening during its delay).
#include <gtest/gtest.h>

#include "content/cars/CarAssets.h"
#include "content/pursuit/PursuitAssets.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/traffic/ArrestationMain.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"
#include "tests/game/traffic/TrafficCarFixture.h"

namespace traffic_test {
namespace {

using eng::GameObject;
using eng::Vec3;
using Status = Config::ArrestStatusType;

class ArrestCall : public TrafficCarFixture {
protected:
    ArrestCall() {
        content::registerCarAssets();
        content::registerPursuitAssets();
        ground();
        {
            eng::Runtime::Batch batch;
            GameObject* spawns = GameObject::Create("SpawnPoints");
            GameObject::Create("SpawnPoint", spawns)->transform().setPosition({0, 0.5f, 0});
            Config::AllControl = GameObject::Create("AllControl");
            missions = GameObject::Create("Missions")->AddComponent<ManageMission>();
            auto* r = GameObject::Create("Call")->AddComponent<OneRMission>();
            r->Type = Config::MissionType::Arrest;
            r->PrefabID = 1;
            r->Timeleft = 60;
            r->DefaultObjectif = "拦截嫌疑车辆";
            r->ArrestProfile = int(Config::ProfileType::Drunk);
            record = r;
        }
        GameObject* car = eng::Instantiate(*eng::Assets::LoadPrefab("car/Car1"), {0, 1, 0}, eng::quatIdentity());
        car->name = "Player";
        suspect = makeCar({0, 0.1f, 150});
        steps(3);
        suspect->SetArrestStatus(Status::Wait);
        record->ArrestCar = suspect;
    }
    ~ArrestCall() override { eng::Time::setTimeScale(1); }

    void launch() {
        Config::currentRMISSION = record;
        missions->PreLaunchMission();
        seconds(1.1f);
        missions->onClickLaunchMission();
        steps(1);
        GameObject* asset = GameObject::Find("M1-prefab");
        ASSERT_NE(asset, nullptr);
        procedure = asset->GetComponent<ArrestationMain>();
        ASSERT_NE(procedure, nullptr);
    }
    // The player's first throttle input.
    static void drive() { Config::Step = Config::stepInGame; }
    GameObject* player() const { return GameObject::Find("Player"); }
    bool lightsOn() const { return Config::MyPlayer->myGyro->isActive; }
    // The suspect `metres` straight ahead of the police car.
    void suspectAhead(float metres) {
        const Vec3 p = player()->transform().position() + player()->transform().forward() * metres;
        suspect->transform().setPosition({p.x, 0.1f, p.z});
    }
    void touch(int physicsSteps) {
        for (int i = 0; i < physicsSteps; ++i) procedure->SetCarDamage();
    }

    ManageMission* missions = nullptr;
    eng::Ref<OneRMission> record;
    TSSimpleCar* suspect = nullptr;
    ArrestationMain* procedure = nullptr;
};

TEST_F(ArrestCall, StartsWithThePanelFilledAndTheSuspectStillDrivingAsTraffic) {
    launch();
    EXPECT_EQ(procedure->ArrestObjectif->text, "拦截嫌疑车辆");
    EXPECT_EQ(procedure->ArrestProfile->text, "醉酒");
    EXPECT_EQ(procedure->ArrestTimeleft->text, "01:00");
    EXPECT_EQ(procedure->ArrestTimeleft->color, eng::Color::white());
    EXPECT_FLOAT_EQ(procedure->ArrestProgress->fillAmount, 0.f);
    EXPECT_FLOAT_EQ(procedure->NeedDamage, 0.6f);
    EXPECT_TRUE(procedure->MissionUI->activeSelf());
    EXPECT_EQ(suspect->myArrestMission.get(), procedure);
    EXPECT_EQ(suspect->ArrestStatus, Status::Wait);
    EXPECT_FLOAT_EQ(suspect->arrestAI->arrestSpeedCoef, 0.f);
    EXPECT_EQ(suspect->arrestAI->isWaitingPlayer, -1);
}

TEST_F(ArrestCall, NoTimePassesBeforeTheFirstThrottleButTheNeedleTurns) {
    launch();
    suspect->transform().setPosition({120, 0.1f, 0});  // to the right of the police car's nose
    seconds(2);
    EXPECT_FLOAT_EQ(procedure->mytime, 60.f);
    EXPECT_EQ(suspect->ArrestStatus, Status::Wait);
    // Turning towards -90 (a right-hand target turns the needle clockwise).
    EXPECT_LT(eng::deltaAngle(0, procedure->ArrestRadar->transform().localEulerAngles().z), -45.f);
}

TEST_F(ArrestCall, TheSuspectFleesOnlyOnceThePoliceCarIsWithin90MetresAndDriving) {
    launch();
    suspectAhead(85);
    steps(1);
    EXPECT_EQ(suspect->ArrestStatus, Status::Wait) << "not driving yet";
    drive();
    struct Case { float metres; Status expected; bool lights; };
    for (const Case c : {Case{95, Status::Wait, false}, Case{89, Status::Run, true}}) {
        suspectAhead(c.metres);
        steps(1);
        EXPECT_EQ(suspect->ArrestStatus, c.expected) << c.metres << " m";
        EXPECT_EQ(lightsOn(), c.lights) << c.metres << " m";
    }
    EXPECT_TRUE(suspect->arrestAI->enabled());
    EXPECT_LT(procedure->mytime, 60.f);
}

TEST_F(ArrestCall, ContactInShortTouchesAddsUpToTheArrestAndTheWinFollows) {
    launch();
    drive();
    suspectAhead(20);
    steps(1);
    touch(100);  // 2 s of contact
    EXPECT_NEAR(procedure->CarDamage, 0.3f, 1e-3f);
    EXPECT_NEAR(procedure->ArrestProgress->fillAmount, 0.5f, 2e-3f);
    seconds(1);
    touch(99);
    EXPECT_FALSE(procedure->isFinnished);
    touch(1);  // 4 s in all
    EXPECT_TRUE(procedure->isFinnished);
    EXPECT_EQ(procedure->ArrestObjectif->text, "干的不错 !");
    EXPECT_TRUE(suspect->crashed);
    seconds(0.7f);
    EXPECT_EQ(Config::Step, Config::stepInGame) << "the win waits 0.8 s";
    seconds(0.2f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
    EXPECT_FALSE(procedure->MissionUI->activeSelf());
    EXPECT_FALSE(lightsOn());
    touch(50);  // contact after the outcome changes nothing
    EXPECT_NEAR(procedure->ArrestProgress->fillAmount, 1.f, 1e-4f);
}

TEST_F(ArrestCall, NothingPaysOnceTheCallIsLost) {
    struct Case { const char* name; bool lossBeforeArrest; };
    for (const Case c : {Case{"contact after the loss", true}, Case{"a win pending at the loss", false}}) {
        launch();
        drive();
        if (c.lossBeforeArrest) {
            missions->LostMission();  // the police car drowned
            touch(300);
            EXPECT_FLOAT_EQ(procedure->CarDamage, 0.f) << c.name;
        } else {
            touch(200);
            seconds(0.3f);
            missions->LostMission();
        }
        seconds(1.5f);
        EXPECT_EQ(Config::Step, Config::stepFinFailed) << c.name;
        EXPECT_EQ(Config::MissionStep, Config::mstepInGame) << c.name;
        missions->onClickLostEndAbort();
        steps(2);
        suspect->SetArrestStatus(Status::Wait);
    }
}

TEST_F(ArrestCall, TheLosingFrameSetsNothingElseInMotion) {
    launch();
    drive();
    procedure->mytime = 1.01f;
    suspectAhead(50);  // within reach: a literal frame would switch the siren on after the loss
    steps(1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(suspect->ArrestStatus, Status::Wait);
    EXPECT_FALSE(lightsOn());
}

TEST_F(ArrestCall, LessThanOneSecondLeftLosesWithItsMessageAndShowsZero) {
    record->Timeleft = 0.9f;
    launch();
    drive();
    steps(1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "你太<color=orange>慢</color>了...");
    EXPECT_EQ(procedure->ArrestTimeleft->text, "00:00");
    EXPECT_FALSE(procedure->MissionUI->activeSelf());
    EXPECT_TRUE(procedure->isFinnished);
}

TEST_F(ArrestCall, TheTimeBlinksWhiteAndRedInTheLastFifteenSeconds) {
    launch();
    struct Case { float t; bool forceWhite; bool white; };
    // White when t x 1.5 rounds to an odd number: 14 -> 21, 2 -> 3; red when even: 13.5 -> 20, 12 -> 18, 4 -> 6.
    const Case cases[] = {{40, false, true}, {14, false, true}, {13.5f, false, false}, {12, false, false},
                          {12, true, true},   {2, false, true},   {4, false, false}};
    for (const Case& c : cases) {
        procedure->RefreshArrestTimeleft(c.t, c.forceWhite);
        EXPECT_EQ(procedure->ArrestTimeleft->color == eng::Color::white(), c.white) << c.t;
    }
}

TEST_F(ArrestCall, ASuspectThatEndsInWaterIsAWin) {
    launch();
    drive();
    procedure->AIFailedWater();
    EXPECT_TRUE(suspect->crashed);
    seconds(0.9f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    procedure->AIFailedWater();  // a second report changes nothing
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
}

TEST_F(ArrestCall, AWinDueBehindTheSlowFrameDialogWaitsForIt) {
    launch();
    drive();
    touch(200);
    seconds(0.3f);
    Config::Step = Config::stepPauseLowFps;  // the dialog opens during the 0.8 s
    seconds(1);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    Config::Step = Config::stepInGameButNotReady;  // answered: back to waiting for the throttle
    seconds(0.3f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

}  // namespace
}  // namespace traffic_test
