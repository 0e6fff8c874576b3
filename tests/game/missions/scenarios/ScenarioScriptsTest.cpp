// The scenario scripts on a small stage: the real mission lifecycle, the
// police car on flat ground, and hand-built pieces of an asset. Covers the
// arrival volume's gates and its delayed win, the ring chain of a course,
// stars grouped in containers, and the top speed a reach-speed call lends.
#include <gtest/gtest.h>

#include <functional>

#include "content/cars/CarAssets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/CheckStar.h"
#include "game/missions/scenarios/CheckWarn.h"
#include "game/missions/scenarios/ConeTouched.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/missions/scenarios/GoAMain.h"
#include "game/missions/scenarios/ReachSpeed.h"
#include "game/ui/Clignote.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

// Exercises the mission scripts by calling their trigger callbacks directly and reading the
// outcome from the global Config state and the scripts' own fields. Stage builds a runtime with a
// physics world, a mission manager, a road and the player's car; runningCall then puts Config into
// a call being driven, and goToAsset or course builds the scene objects for it. Frames advance by
// this fixed step so that scripts can start and delayed calls can come due. Config, the assets and
// the time scale are global, so the fixture resets them, and table tests destroy their asset
// between rows.
constexpr float kDt = 1.f / 60.f;

// rt is declared before world, so world is destroyed first, while the runtime it was added to
// still exists. Keep that order.
class Stage : public ::testing::Test {
protected:
    Stage() {
        // Resets come before anything is created, because Config and the asset registry may still
        // hold what an earlier test left.
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        rt.addModule(&world);
        // Has to follow clearAll and precede LoadPrefab, which looks up car/Car1 among the
        // registered assets.
        content::registerCarAssets();
        eng::GameObject::Create("Missions")->AddComponent<ManageMission>();
        eng::GameObject* ground = eng::GameObject::Create("Road");
        ground->layer = 9;
        // The box is 1 m thick, so centring it at y = -0.5 puts its top at y = 0, with the car
        // placed 0.4 m above.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->setSize({400, 1, 400});
        eng::GameObject* car = eng::Instantiate(*eng::Assets::LoadPrefab("car/Car1"), {0, 0.4f, 0}, eng::quatIdentity());
        car->name = "Player";
        playerCollider = car->GetComponentInChildren<eng::BoxCollider>();
        // Gives the car time to start up and drop onto the road. car() reads Config::MyPlayer,
        // which nothing in this constructor sets directly.
        rt.runFrames(5, kDt);
        // Something that is not the player's car.
        eng::GameObject* other = eng::GameObject::Create("Traffic");
        other->transform().setPosition({50, 0, 50});
        otherCollider = other->AddComponent<eng::BoxCollider>();
    }
    ~Stage() override {
        // This body runs before the members are destroyed, so the runtime and the world are still
        // there during the reset.
        eng::Time::setTimeScale(1);
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
    }

    // Makes a new call and leaves Config as it is while the player drives: a current mission, the
    // mission in game and the step in game. Table tests call it again for each row, which also
    // undoes a step left at won, lost or paused.
    OneRMission* runningCall(Config::MissionType type) {
        auto* m = eng::GameObject::Create("Call")->AddComponent<OneRMission>();
        m->Type = type;
        m->Timeleft = 60.f;
        Config::currentRMISSION = m;
        Config::MissionStep = Config::mstepInGame;
        Config::Step = Config::stepInGame;
        return m;
    }
    // Needs a living player's car: it follows Config::MyPlayer without checking it.
    static CarPhysics* car() { return Config::MyPlayer->carPhysics.get(); }

    eng::Runtime rt;
    eng::PhysicsWorld world;
    eng::BoxCollider* playerCollider = nullptr;
    eng::BoxCollider* otherCollider = nullptr;
};

// A go-to asset cut down to its script and its arrival volume.
struct GoToAsset {
    GoAMain* script = nullptr;
    EndMission* arrival = nullptr;
    Clignote* marker = nullptr;
};
// Builds the asset with the arrival volume 100 m from the car, so the volume is not entered by
// accident and the tests decide when it fires. Script and arrival are siblings under the root and
// are not linked by hand.
GoToAsset goToAsset(bool withMarker) {
    GoToAsset a;
    eng::GameObject* root = eng::GameObject::Create("M13-prefab");
    a.script = eng::GameObject::Create("Mission", root)->AddComponent<GoAMain>();
    eng::GameObject* end = eng::GameObject::Create("Destination", root);
    end->transform().setPosition({0, 0, 100});
    // Added before EndMission, so the marker is already on the object when the arrival script
    // arrives.
    if (withMarker) a.marker = end->AddComponent<Clignote>();
    a.arrival = end->AddComponent<EndMission>();
    a.script->Beacon = &end->transform();
    return a;
}

TEST_F(Stage, TheArrivalVolumeTakesOnlyThePlayersCarWhileDrivingAndArmed) {
    struct Row {
        const char* what;
        int step;
        bool player;
        int marker;  // -1 none, 0 switched off, 1 blinking
        bool arrives;
    } rows[] = {
        {"player driving, no marker", Config::stepInGame, true, -1, true},
        {"player driving, marker blinking", Config::stepInGame, true, 1, true},
        {"player driving, marker off", Config::stepInGame, true, 0, false},
        {"before the first throttle", Config::stepInGameButNotReady, true, -1, false},
        {"paused", Config::stepPause, true, 1, false},
        {"another car", Config::stepInGame, false, -1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        runningCall(Config::MissionType::GoA);
        GoToAsset a = goToAsset(r.marker >= 0);
        rt.runFrames(1, kDt);
        // Set after the first frame, so that nothing done while the scripts start can change the
        // marker state under test.
        if (a.marker) a.marker->setWarning(r.marker == 1);
        Config::Step = r.step;
        // Calling the callback directly takes physics out of the test: the step, the collider and
        // the marker alone decide the result.
        a.arrival->OnTriggerEnter(r.player ? static_cast<eng::Collider&>(*playerCollider) : *otherCollider);
        EXPECT_EQ(a.arrival->isFin, r.arrives);
        EXPECT_EQ(a.arrival->IsInvoking("FIN"), r.arrives);
        if (r.arrives && a.marker) {
            EXPECT_FALSE(a.marker->isWarning) << "the marker stops blinking on arrival";
        }
        // Find goes by name, so the old asset must be gone before the next row creates another
        // M13-prefab. The frame lets the destruction take effect.
        eng::Destroy(eng::GameObject::Find("M13-prefab"));
        rt.runFrames(1, kDt);
    }
}

// Each row arrives normally, changes the state during the wait and looks again after the win was
// due. A win that finds the player not driving is either kept pending or dropped for good, and the
// two flags tell these apart.
TEST_F(Stage, TheDelayedWinWaitsOutADialogButNotALoss) {
    struct Row {
        const char* what;
        std::function<void()> meanwhile;  // what happens during the wait
        bool winsAtOnce;
        bool stillPending;
    } rows[] = {
        {"nothing: it wins", [] {}, true, false},
        {"the slow-frame dialog came and went", [] { Config::Step = Config::stepInGameButNotReady; }, false, true},
        {"paused", [] { Config::Step = Config::stepPause; }, false, true},
        {"lost meanwhile", [] { Config::myMissionManager->LostMission(); }, false, false},
        {"the call was cleared away", [] {
             // Same step as the dialog row above; the mission step alone differs. That is what
             // separates a postponed win from one whose call no longer exists.
             Config::Step = Config::stepInGameButNotReady;
             Config::MissionStep = Config::mstepNone;
         },
         false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        runningCall(Config::MissionType::GoA);
        GoToAsset a = goToAsset(false);
        rt.runFrames(1, kDt);
        a.arrival->OnTriggerEnter(*playerCollider);
        r.meanwhile();
        rt.runFrames(int(1.f / kDt), kDt);  // past the 0.8 s wait
        EXPECT_EQ(Config::Step == Config::stepWinMission, r.winsAtOnce);
        EXPECT_EQ(a.arrival->IsInvoking("FIN"), r.stillPending);
        if (r.stillPending) {
            // A postponed win must retry by itself: no second OnTriggerEnter is sent, and it has
            // about half a second to arrive.
            Config::Step = Config::stepInGame;  // driving again
            rt.runFrames(int(0.5f / kDt), kDt);
            EXPECT_EQ(Config::Step, Config::stepWinMission) << "the postponed win arrives";
            EXPECT_TRUE(a.script->isFinnished);
        }
        eng::Destroy(eng::GameObject::Find("M13-prefab"));
        rt.runFrames(1, kDt);
    }
}

TEST_F(Stage, TheClockStopsWhileAnArrivalIsPending) {
    runningCall(Config::MissionType::GoA);
    GoToAsset a = goToAsset(false);
    rt.runFrames(1, kDt);
    // With the clock still running, 1.1 s would be down to about 0.6 s after the first half
    // second. The exact comparison shows that not even one frame was counted.
    a.script->mytime = 1.1f;
    a.arrival->OnTriggerEnter(*playerCollider);
    rt.runFrames(int(0.5f / kDt), kDt);
    EXPECT_FLOAT_EQ(a.script->mytime, 1.1f);
    EXPECT_NE(Config::Step, Config::stepFinFailed);
    // Brings the total to nearly a second, past the 0.8 s delay, so the win comes although so
    // little time was left.
    rt.runFrames(int(0.5f / kDt), kDt);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

// A course cut down to its rings, finish and a star in a container.
struct Course {
    CheckMain* script = nullptr;
    std::vector<CheckWarn*> rings;
    Clignote* finish = nullptr;
    CheckStar* star = nullptr;
};
// Builds rings at z = 20, 40, 60 and so on. The last ring has no nextCheck, which is how the chain
// ends; without a finish marker myEndWarn stays unset.
Course course(int rings, bool finishMarker) {
    Course c;
    eng::GameObject* root = eng::GameObject::Create("M30-prefab");
    eng::GameObject* mission = eng::GameObject::Create("Mission", root);
    c.script = mission->AddComponent<CheckMain>();
    eng::GameObject* holder = eng::GameObject::Create("Checkpoints", mission);
    for (int i = 0; i < rings; ++i) {
        auto* w = eng::GameObject::Create("Check" + std::to_string(i), holder)->AddComponent<CheckWarn>();
        w->transform().setPosition({0, 0, 20.f * float(i + 1)});
        // Links the previous ring to this one, so it must run before the push_back below makes
        // this ring the last.
        if (!c.rings.empty()) c.rings.back()->nextCheck = w;
        c.rings.push_back(w);
    }
    if (!c.rings.empty()) c.script->firstCheck = c.rings.front();
    eng::GameObject* end = eng::GameObject::Create("Finish", mission);
    if (finishMarker) {
        c.finish = end->AddComponent<Clignote>();
        // The finish starts shut, so a later true can come only from the ring chain.
        c.finish->isWarning = false;
        c.script->myEndWarn = c.finish;
    }
    end->AddComponent<EndMission>();
    // Puts two plain containers between the star and the mission object, so looking at the direct
    // parent would not find the course.
    eng::GameObject* stars = eng::GameObject::Create("Stars", eng::GameObject::Create("Decor", mission));
    c.star = eng::GameObject::Create("Star", stars)->AddComponent<CheckStar>();
    return c;
}

TEST_F(Stage, RingsCountOnlyInChainOrderAndTheLastOneOpensTheFinish) {
    runningCall(Config::MissionType::Checkpoint);
    Course c = course(3, true);
    rt.runFrames(2, kDt);
    ASSERT_EQ(c.script->currentCheck.get(), c.rings[0]);
    EXPECT_TRUE(c.rings[0]->isActive);
    EXPECT_FALSE(c.rings[1]->isActive);
    c.rings[1]->OnTriggerEnter(*playerCollider);  // skipped ahead: not lit, nothing
    EXPECT_EQ(c.script->currentCheck.get(), c.rings[0]);
    c.rings[0]->OnTriggerEnter(*otherCollider);  // not the player
    EXPECT_EQ(c.script->currentCheck.get(), c.rings[0]);
    // No frame runs inside this loop, so a ring has to light its successor within its own
    // OnTriggerEnter. Otherwise ring 1 would still be unlit when it is touched.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(c.finish->isWarning) << "finish shut before ring " << i;
        c.rings[std::size_t(i)]->OnTriggerEnter(*playerCollider);
        EXPECT_FALSE(c.rings[std::size_t(i)]->gameObject()->activeSelf());
    }
    EXPECT_TRUE(c.finish->isWarning);
    // In a course this flag means that the ring chain is complete, not that the mission is won:
    // the step is still in game.
    EXPECT_TRUE(c.script->isFinnished);
    EXPECT_EQ(Config::Step, Config::stepInGame) << "not won before the finish";
}

// With one ring the first is also the last, so a single touch must go straight to the finish step.
TEST_F(Stage, ASingleRingCourseOpensItsFinishAtOnceAndAMissingMarkerIsSurvived) {
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "with a finish marker" : "without one");
        runningCall(Config::MissionType::Checkpoint);
        Course c = course(1, marker);
        rt.runFrames(2, kDt);
        c.rings[0]->OnTriggerEnter(*playerCollider);
        EXPECT_TRUE(c.script->isFinnished);
        if (marker) {
            EXPECT_TRUE(c.finish->isWarning);
        }
        eng::Destroy(eng::GameObject::Find("M30-prefab"));
        rt.runFrames(1, kDt);
    }
}

TEST_F(Stage, AStarInAContainerFindsItsCourseAndAStrayStarIsStillTaken) {
    runningCall(Config::MissionType::Checkpoint);
    Course c = course(2, true);
    // Has no parent at all, so there is no course above it to find, yet touching it must still
    // make it disappear.
    auto* stray = eng::GameObject::Create("LooseStar")->AddComponent<CheckStar>();
    rt.runFrames(2, kDt);
    EXPECT_EQ(c.star->myMission.get(), c.script);
    for (CheckStar* s : {c.star, stray}) {
        s->OnTriggerEnter(*playerCollider);
        EXPECT_FALSE(s->gameObject()->activeSelf());
    }
}

TEST_F(Stage, AConeLosesOnlyWhileDrivingAndOnlyOnce) {
    runningCall(Config::MissionType::Checkpoint);
    Course c = course(2, true);
    auto* cone = eng::GameObject::Create("Cone", c.script->gameObject())->AddComponent<ConeTouched>();
    rt.runFrames(2, kDt);
    // The refused touches come first, because a loss cannot be taken back within the test: first
    // the right car at the wrong step, then the wrong car at the right step.
    Config::Step = Config::stepInGameButNotReady;
    cone->OnTriggerEnter(*playerCollider);
    EXPECT_FALSE(c.script->isLost());
    Config::Step = Config::stepInGame;
    cone->OnTriggerEnter(*otherCollider);
    EXPECT_FALSE(c.script->isLost());
    cone->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(c.script->isLost());
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "您触碰到了圆锥体");
}

TEST_F(Stage, AReachSpeedCallGivesBackOnlyTheTopSpeedItTook) {
    const float own = car()->GetRealMaxspeed();
    // A top speed above zero makes a wrongly restored zero visible in the checks below.
    ASSERT_GT(own, 0.f);
    struct Row {
        const char* what;
        int framesBeforeEnd;  // 0: removed before its first frame
    } rows[] = {{"removed before its first frame", 0}, {"removed while running", 30}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        runningCall(Config::MissionType::ReachSpeed);
        eng::GameObject* root = eng::GameObject::Create("M40-prefab");
        auto* rs = eng::GameObject::Create("Mission", root)->AddComponent<ReachSpeed>();
        // With 0 frames the script has not yet taken the car's own speed, so giving back its
        // stored value on removal would spoil the car.
        if (r.framesBeforeEnd > 0) {
            rt.runFrames(r.framesBeforeEnd, kDt);
            EXPECT_FLOAT_EQ(car()->GetRealMaxspeed(), ReachSpeed::kChallengeTopSpeed);
            EXPECT_FLOAT_EQ(rs->lastMaxRealSpeed, own);
        }
        eng::Destroy(root);
        rt.runFrames(2, kDt);
        EXPECT_FLOAT_EQ(car()->GetRealMaxspeed(), own);
    }
}

TEST_F(Stage, AReachSpeedCallOutlivingTheCarLeavesTheNextCarAlone) {
    runningCall(Config::MissionType::ReachSpeed);
    eng::GameObject* root = eng::GameObject::Create("M40-prefab");
    eng::GameObject::Create("Mission", root)->AddComponent<ReachSpeed>();
    rt.runFrames(3, kDt);
    // Takes the car away while the call still remembers that car's top speed.
    eng::Destroy(Config::MyPlayer->gameObject());
    rt.runFrames(1, kDt);
    // A new car comes with its own top speed; the call must not overwrite it.
    eng::GameObject* next = eng::Instantiate(*eng::Assets::LoadPrefab("car/Car1"), {10, 0.4f, 0}, eng::quatIdentity());
    rt.runFrames(2, kDt);
    CarPhysics* fresh = next->GetComponent<CarPhysics>();
    // Both cars come from the same prefab, so a wrong restore could go unnoticed. A speed set by
    // hand, after the car has started, exposes it.
    fresh->SetRealMaxspeed(180.f);
    eng::Destroy(root);
    rt.runFrames(2, kDt);
    EXPECT_FLOAT_EQ(fresh->GetRealMaxspeed(), 180.f);
}

}  // namespace
