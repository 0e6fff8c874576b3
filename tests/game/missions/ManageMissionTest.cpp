// The mission lifecycle against the real police car on flat ground: every
// row of its state table, where each path leaves the car, and the faults a
// literal reading would leave (a mission without its scenario, a sunk car
// retried under water, a hand-over that outlives its mission).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/cars/CarAssets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

using eng::GameObject;
using eng::Vec3;

constexpr int kScenario = 7;   // a mission asset that exists
constexpr int kNoAsset = 99;   // a mission asset that does not

// The members are public because the lambdas of the state table reach them through a Lifecycle
// reference, which protected access would refuse. Config, the registered assets and the time scale
// are global, so the constructor and destructor between them put these back for the next test.
class Lifecycle : public ::testing::Test {
public:
    Lifecycle() {
        Config::ResetToInitialValues();
        // Clearing comes before the car assets and the scenario prefab are registered, so those
        // registrations cannot be swept away with what an earlier test left.
        eng::Assets::clearAll();
        rt.addModule(&world);
        content::registerCarAssets();
        // The 7 in the path is kScenario. The factory calls its object Scenario, while the test of
        // the launch looks for M7-prefab, so that test relies on the object taking the asset's
        // name once it is instantiated.
        eng::Assets::registerPrefab("mission/M7-prefab", [] { return GameObject::Create("Scenario"); });
        {
            eng::Runtime::Batch batch;
            GameObject* ground = GameObject::Create("Road");
            ground->layer = 9;
            // Centred at y -0.5 with a height of 1, the box has its top face at y 0. It reaches
            // 1500 each way in x and z, which covers the start, the spawn points and the place at
            // (600, 600).
            ground->transform().setPosition({0, -0.5f, 0});
            ground->AddComponent<eng::BoxCollider>()->setSize({3000, 1, 3000});
            GameObject* spawns = GameObject::Create("SpawnPoints");
            for (const Vec3& p : kSpawns) {
                // The children are created in the order of kSpawns. The tie case depends on this,
                // since the earlier of two equally near points has to win.
                GameObject* s = GameObject::Create("SpawnPoint", spawns);
                s->transform().setPosition(p);
            }
            controls = GameObject::Create("AllControl");
            Config::AllControl = controls;
            traffic = GameObject::Create("TrafficCarsContainer");
            missions = GameObject::Create("Missions")->AddComponent<ManageMission>();
            auto* record = GameObject::Create("Call")->AddComponent<OneRMission>();
            record->PrefabID = kScenario;
            record->Traffic = false;
            record->Type = Config::MissionType::GoA;
            mission = record;
        }
        auto prefab = eng::Assets::LoadPrefab("car/Car1");
        // The car is created after the batch has closed, so the road, the spawn points and the
        // manager are already there. It must then be named Player, because player() finds it by
        // that name.
        GameObject* car = eng::Instantiate(*prefab, kStart, eng::quatIdentity());
        car->name = "Player";
        frames(3);  // first frame: the car goes to the nearest spawn point
    }
    ~Lifecycle() override {
        eng::Time::setTimeScale(1);
        Config::ResetToInitialValues();
    }

    void frames(int n) { rt.runFrames(n, eng::Time::fixedDeltaTime); }
    // Adding 0.5 before the cut to int rounds to the nearest frame. With a step of 0.02 s, for
    // instance, 1.1 s should be 55 frames, but a float quotient just under 55 would be cut to 54.
    void seconds(float s) { frames(int(s / eng::Time::fixedDeltaTime + 0.5f)); }
    GameObject* player() const { return GameObject::Find("Player"); }
    Vec3 carAt() const { return player()->transform().position(); }
    // Only the transform is set and no frame runs here, so a check made straight afterwards sees
    // the car exactly where it was put.
    void moveCar(const Vec3& p) { player()->transform().setPosition(p); }
    void setCodes(int step, int mstep) {
        Config::Step = step;
        Config::MissionStep = mstep;
    }
    // A mission offered and accepted: the dispatcher's part of the hand-over.
    void accept() {
        // The call has to be current before PreLaunchMission takes it over. The 1.1 s that follow
        // let the delayed LaunchLoadingMission run, so a test starting from accept() stands at the
        // loading dialog and not in the wait before it.
        Config::currentRMISSION = mission;
        missions->PreLaunchMission();
        seconds(1.1f);
    }
    // Step is left at 5 and MissionStep at 2, as the "go" row shows. Tests that need a car already
    // driving in the mission set Step themselves.
    void launch() {
        accept();
        missions->onClickLaunchMission();
    }

    static inline const Vec3 kStart{-319, 1, -985};
    // Points 1 and 2 share their x and lie 100 m apart in z, which gives an exact tie at z -950.
    // Point 0 stands far from both, so a car at (600, 600) has one clear nearest point.
    static inline const Vec3 kSpawns[3] = {{100, 0.5f, 0}, {-300, 0.5f, -900}, {-300, 0.5f, -1000}};
    eng::Runtime rt;
    eng::PhysicsWorld world;
    ManageMission* missions = nullptr;
    eng::Ref<OneRMission> mission;
    GameObject* controls = nullptr;
    GameObject* traffic = nullptr;
};

// Height is left out so that a car settling on its wheels after a move does not fail a check of
// place; differences of 3 in x and 4 in z give 5 whatever the y values are.
float horizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

TEST_F(Lifecycle, TheFirstFramePlacesTheCarAtTheNearestSpawnPointReadyToDrive) {
    // From (-319, -985) the Manhattan distances are 419+985 (too far), 19+85, 19+15.
    EXPECT_LT(horizontalDistance(carAt(), kSpawns[2]), 1.f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(Config::myMissionManager.get(), missions);
}

TEST_F(Lifecycle, NearestSpawnPointKeepsTheEarlierOnTiesAndTheFirstWhenAllAreFar) {
    const struct { Vec3 from; int expected; } cases[] = {
        {{-300, 0.5f, -950}, 1},     // exactly between points 1 and 2: the earlier wins
        {{20000, 0.5f, 20000}, 0},  // nothing within 10 000: the first point
        {{99, 0.5f, 3}, 0},
    };
    for (const auto& c : cases) {
        moveCar(c.from);
        // With these arguments SpawnCar goes to the nearest spawn point at once. No frame runs
        // before the check, so the car has not rolled and the tolerance can be 0.5 m.
        missions->SpawnCar(nullptr, false);
        EXPECT_LT(horizontalDistance(carAt(), kSpawns[c.expected]), 0.5f) << c.from.x << "," << c.from.z;
    }
}

// Where a path leaves the car.
enum class Place { Nearest, Saved, InPlace };

// Each row brings the car and the codes to a From state, fires one event, runs a frame and
// compares both codes and the car's place. The rows share one scene, so a mission left over from
// one row would spoil the next. The expected codes are plain numbers, which means that renumbering
// the Config constants makes this table fail.
TEST_F(Lifecycle, EveryRowOfTheStateTable) {
    struct Row {
        const char* what;
        std::function<void(Lifecycle&)> before;  // reach the From state
        std::function<void(ManageMission&)> event;
        int step, mstep;
        Place place;
    };
    auto freeDriving = [](Lifecycle& t) { t.setCodes(Config::stepInGame, Config::mstepNone); };
    auto loading = [](Lifecycle& t) { t.accept(); };
    // Launching alone leaves Step at 5, so the codes of a car already driving in the mission are
    // set by hand.
    auto running = [](Lifecycle& t) { t.launch(); t.setCodes(Config::stepInGame, Config::mstepInGame); };
    auto won = [](Lifecycle& t) { t.launch(); t.missions->WinMission(); };
    // LostMission keeps MissionStep, and that is what separates the two kinds of loss: 6 with 2
    // after a mission, 6 with 0 in free driving. Retry and abort then go different ways, the first
    // leaving the car in place and the second sending it to the nearest spawn point.
    auto lostInMission = [](Lifecycle& t) { t.launch(); t.missions->LostMission(); };
    auto lostFree = [](Lifecycle& t) { t.setCodes(Config::stepInGame, Config::mstepNone); t.missions->LostMission(); };
    auto refuel = [](Lifecycle& t) { t.setCodes(Config::stepInGame, Config::mstepNone); t.missions->LoadingRefuel(); };
    auto rankPanel = [](Lifecycle& t) { t.missions->onClickMissionsShow(); };
    // onClickAbortMission appears with three different ends. During loading it returns the car to
    // the saved place, in a running mission it leaves the car where it is, and in free driving it
    // respawns it at the nearest point.
    const Row rows[] = {
        {"acceptance", freeDriving, [](ManageMission& m) { m.PreLaunchMission(); }, 8, 1, Place::InPlace},
        {"go", loading, [](ManageMission& m) { m.onClickLaunchMission(); }, 5, 2, Place::InPlace},
        {"back during loading", loading, [](ManageMission& m) { m.onClickAbortMission(); }, 5, 0, Place::Saved},
        {"scenario wins", running, [](ManageMission& m) { m.WinMission(); }, 9, 3, Place::InPlace},
        {"continue after a win", won, [](ManageMission& m) { m.onClickWinEndMission(); }, 5, 0, Place::InPlace},
        {"retry after a win", won, [](ManageMission& m) { m.onClickRetryMission(); }, 8, 1, Place::InPlace},
        {"scenario loses", running, [](ManageMission& m) { m.LostMission(); }, 6, 2, Place::InPlace},
        {"loss in free driving", freeDriving, [](ManageMission& m) { m.LostMission(); }, 6, 0, Place::InPlace},
        {"retry after a mission loss", lostInMission, [](ManageMission& m) { m.onClickLostEndRetry(); }, 8, 1, Place::InPlace},
        {"retry after a free-driving loss", lostFree, [](ManageMission& m) { m.onClickLostEndRetry(); }, 5, 0, Place::Nearest},
        {"abort after a mission loss", lostInMission, [](ManageMission& m) { m.onClickLostEndAbort(); }, 5, 0, Place::InPlace},
        {"abort after a free-driving loss", lostFree, [](ManageMission& m) { m.onClickLostEndAbort(); }, 5, 0, Place::Nearest},
        {"pause: restart mission", running, [](ManageMission& m) { m.onClickRetryingMission(); }, 8, 1, Place::InPlace},
        {"pause: abort mission", running, [](ManageMission& m) { m.onClickAbortMission(); }, 5, 0, Place::InPlace},
        {"pause: respawn", freeDriving, [](ManageMission& m) { m.onClickAbortMission(); }, 5, 0, Place::Nearest},
        {"tank empty", freeDriving, [](ManageMission& m) { m.LoadingRefuel(); }, 10, 0, Place::InPlace},
        {"refuelled", refuel, [](ManageMission& m) { m.onClickLoadingRefuelEnd(); }, 5, 0, Place::InPlace},
        {"rank button", freeDriving, [](ManageMission& m) { m.onClickMissionsShow(); }, 11, 0, Place::InPlace},
        {"rank panel closed", rankPanel, [](ManageMission& m) { m.onClickMissionsHide(); }, 5, 0, Place::InPlace},
    };
    // By Manhattan distance point 0 is 500+600 = 1100 away, point 1 is 900+1500 = 2400 and point 2
    // is 2500. A respawn from here therefore has to end at point 0.
    const Vec3 away{600, 0.5f, 600};  // far from every spawn point but the first
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // SpawnCar gives every row the same start; the move afterwards takes the car off the spawn
        // point, so that a respawn can be told from a car that stayed.
        missions->SpawnCar(nullptr, false);
        moveCar(away);
        frames(1);
        r.before(*this);
        // Read after the From state is reached, because accepting a call is what stores lastPos,
        // and before the event, which might store another place.
        const Vec3 savedBefore = missions->lastPos;
        // 5 m along both axes is about 7.1 m, well over the 1 m tolerance. A car sent back to
        // lastPos therefore cannot pass as one left in place, nor the other way round.
        moveCar(away + Vec3(5, 0, 5));  // the player drove on a little
        const Vec3 before = carAt();
        r.event(*missions);
        frames(1);
        EXPECT_EQ(Config::Step, r.step);
        EXPECT_EQ(Config::MissionStep, r.mstep);
        switch (r.place) {
            case Place::Nearest: EXPECT_LT(horizontalDistance(carAt(), kSpawns[0]), 1.f); break;
            case Place::Saved: EXPECT_LT(horizontalDistance(carAt(), savedBefore), 1.f); break;
            case Place::InPlace: EXPECT_LT(horizontalDistance(carAt(), before), 1.f); break;
        }
        // Whatever the path, leave no mission behind for the next row.
        if (Config::MissionStep != 0 || Config::Step != Config::stepInGameButNotReady) missions->onClickAbortMission();
        // Step is looked at again after the first abort, so a row still standing in the loading
        // state gets a second one before the next row begins.
        if (Config::Step == Config::stepLoadingMission) missions->onClickAbortMission();
        frames(1);
    }
}

TEST_F(Lifecycle, GoInstantiatesTheMissionAssetAndTheEndRemovesIt) {
    Config::currentRMISSION = mission;
    launch();
    frames(1);
    EXPECT_TRUE(GameObject::Find("M7-prefab"));
    EXPECT_FALSE(traffic->activeSelf()) << "this call runs without traffic";
    missions->WinMission();
    missions->onClickWinEndMission();
    frames(1);
    // Inactive objects are searched too: a scenario that was merely switched off at the end of the
    // mission would fail here.
    EXPECT_FALSE(GameObject::FindIncludingInactive("M7-prefab"));
    EXPECT_TRUE(traffic->activeSelf());
}

TEST_F(Lifecycle, TheMissionSpeedCapHoldsOnlyDuringTheMission) {
    CarPhysics* car = player()->GetComponent<CarPhysics>();
    // The car's own limit is read before the launch, while no mission can have changed it, and
    // serves as the value that has to come back after the abort.
    const float normal = car->GetMaxspeed();
    mission->Speed = 300;
    launch();
    EXPECT_FLOAT_EQ(car->GetMaxspeed(), 300);
    missions->onClickAbortMission();
    EXPECT_FLOAT_EQ(car->GetMaxspeed(), normal);
}

TEST_F(Lifecycle, AMissionWithoutItsScenarioIsCalledOffInsteadOfRunningForEver) {
    // No prefab is registered for this number. A normal launch would leave MissionStep at 2 with
    // nothing in the scene to win or lose the mission; here the codes must be back in free driving
    // a frame later.
    mission->PrefabID = kNoAsset;
    launch();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
}

TEST_F(Lifecycle, TheBackKeyBeforeTheLoadingDialogCancelsItAndReturnsToTheAcceptancePlace) {
    missions->SpawnCar(nullptr, false);
    const Vec3 acceptedAt = carAt();
    // The steps of accept() are written out because its 1.1 s wait would run past the loading
    // dialog. After 0.5 s the delayed call is still pending, which is the moment this test is
    // about.
    Config::currentRMISSION = mission;
    missions->PreLaunchMission();
    seconds(0.5f);
    moveCar(acceptedAt + Vec3(30, 0, 0));
    missions->onClickAbortMission();
    // Were the call still pending, LaunchLoadingMission would open the loading dialog for a
    // mission already cancelled.
    EXPECT_FALSE(missions->IsInvoking("LaunchLoadingMission"));
    EXPECT_LT(horizontalDistance(carAt(), acceptedAt), 1.f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

TEST_F(Lifecycle, AHandOverPositionAppliesOnlyToTheWinThatSetIt) {
    // Won, with a hand-over: the car moves there once and the field is cleared.
    launch();
    // Set after the launch, as a running scenario would do it. The win consumes the position, and
    // the zero vector afterwards stands for no hand-over.
    Config::ForcePositionCopter = {50, 0.5f, 50};
    missions->WinMission();
    missions->onClickWinEndMission();
    EXPECT_LT(horizontalDistance(carAt(), {50, 0, 50}), 0.5f);
    EXPECT_EQ(Config::ForcePositionCopter, Vec3(0, 0, 0));
    // Set, then retried or aborted: the next unrelated win does not teleport.
    for (bool retry : {true, false}) {
        // The first pass leaves by retry and the second by abort. The field has to be zero right
        // after the click, before any later win could read it.
        launch();
        Config::ForcePositionCopter = {70, 0.5f, 70};
        if (retry) missions->onClickRetryingMission();
        else missions->onClickAbortMission();
        EXPECT_EQ(Config::ForcePositionCopter, Vec3(0, 0, 0));
        // A retry ends in the loading state, so it is called off here and the second pass launches
        // from free driving.
        if (Config::Step == Config::stepLoadingMission) missions->onClickAbortMission();
    }
}

// An ordinary loss in a mission leaves the car in place for both answers, as the state table
// shows. Sinking is the exception: the car goes to the nearest spawn point although a mission was
// running.
TEST_F(Lifecycle, ACarSunkDuringAMissionIsBroughtToLandBeforeRetryOrAbort) {
    for (bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "abort");
        launch();
        Config::Step = Config::stepInGame;
        moveCar({600, 0.5f, 600});
        player()->GetComponent<CarPhysics>()->FailedWater();
        EXPECT_EQ(Config::Step, Config::stepFinFailed);
        if (retry) missions->onClickLostEndRetry();
        else missions->onClickLostEndAbort();
        EXPECT_LT(horizontalDistance(carAt(), kSpawns[0]), 1.f);
        // Being on land is not enough: the body must also have gravity again, or the car would not
        // stay on the road.
        EXPECT_TRUE(player()->GetComponent<eng::Rigidbody>()->useGravity());
        if (Config::Step == Config::stepLoadingMission) missions->onClickAbortMission();
    }
}

TEST_F(Lifecycle, TheRankPanelStopsTheCarInsteadOfLettingItRollOnUnsteered) {
    Config::Step = Config::stepInGame;
    CarPhysics* car = player()->GetComponent<CarPhysics>();
    // The brake is released and both throttle and steering are set away from zero first. The zeros
    // found afterwards can then only come from opening the panel.
    car->InputBreak(0);
    car->InputMotor(1);
    car->InputSteer(0.8f);
    missions->onClickMissionsShow();
    EXPECT_FLOAT_EQ(car->vehicleController->throttleInput, 0);
    EXPECT_FLOAT_EQ(car->vehicleController->steerInput, 0);
    EXPECT_FLOAT_EQ(player()->GetComponent<eng::Rigidbody>()->drag(), 0.5f) << "coasting";
}

TEST_F(Lifecycle, RankPicturesAreIndexedByStepAndClampedToTheTable) {
    // The 13 pictures are separate objects, so comparing pointers shows which index was taken. The
    // cases fit 1 plus points/2000 rounded down, clamped to 0..12: 23999 gives 1+11 = 12 and 99999
    // gives 50, clamped to 12. For -1 the division must round down to -1, giving 0; cutting
    // towards zero would give 1.
    for (int i = 0; i < 13; ++i) missions->Ranks.push_back(std::make_shared<eng::ui::Sprite>());
    const struct { int points; int index; } cases[] = {
        {-1, 0}, {0, 1}, {1999, 1}, {2000, 2}, {3999, 2}, {23999, 12}, {99999, 12}, {-3000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(missions->RankPicture(c.points), missions->Ranks[c.index]) << c.points;
}

}  // namespace
