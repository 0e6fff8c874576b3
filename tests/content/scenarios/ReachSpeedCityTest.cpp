// Reach-speed challenges in the city: every straight driven flat out reaches
// the goal in time with the call's lifted speed cap, the clock let run out
// loses, a met goal is never followed by a loss, and the car's top speed comes
// back however the challenge ends.
#include "ScenarioCityFixture.h"

#include "content/scenarios/ScenarioPlans.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/ReachSpeed.h"

namespace scenario_test {
namespace {

// What a reach-speed call's record carries: the time to do it in and the
// speed cap the lifecycle lifts for it (true km/h).
constexpr float kRecordTime = 30.f;
constexpr float kRecordCap = 300.f;

// The usual run is launchSpeed(), driveToGoal(), brake(), then a wait for the end. Reaching the
// goal only sets isReach240; the win comes kWinDelay later, and some tests step into that gap with
// a nearly empty clock or a loss.
class SpeedCall : public ScenarioCity {
protected:
    ReachSpeed* launchSpeed(int prefabId, float timeleft) {
        launch(record(Config::MissionType::ReachSpeed, prefabId, timeleft, kRecordCap));
        rt.runFrames(2, kDt);
        ReachSpeed* rs = script<ReachSpeed>(prefabId);
        EXPECT_NE(rs, nullptr);
        return rs;
    }
    // Flat out along the straight until the goal is announced; false if it never is.
    bool driveToGoal(ReachSpeed* rs, const content::SpeedPlan& plan, float seconds) {
        startDriving();
        // The speed asked for is far out of reach, 1000 m/s against a cap of 300 km/h or about 83
        // m/s, so the drive has no reason to ease off before isReach240 is set.
        return driveTowards(plan.end, 1000.f, seconds, [rs] { return rs->isReach240; });
    }
    // The down arrow stays pressed after this returns. Tests that launch another call afterwards
    // release it themselves, or the next drive would start with the brake on.
    void brake() {
        throttle(false);
        keys.pressKey(eng::Key::DownArrow);
    }
    static const content::ScenarioPlans& plans() {
        static const content::ScenarioPlans p = content::planScenarios(content::cityLayout());
        return p;
    }
};

TEST_F(SpeedCall, EveryStraightReachesTheGoalInTimeAndIsWon) {
    ASSERT_FALSE(plans().speeds.empty());
    for (const content::SpeedPlan& plan : plans().speeds) {
        SCOPED_TRACE(content::scenarioAssetPath(plan.prefabId));
        // Read anew for each straight, before the launch changes them, and compared after the
        // dialog is closed. A value not given back therefore fails on the straight that changed
        // it.
        const float ownTopSpeed = car()->GetRealMaxspeed(), ownCap = car()->GetMaxspeed();
        ReachSpeed* rs = launchSpeed(plan.prefabId, kRecordTime);
        ASSERT_NE(rs, nullptr);
        const eng::Vec3 start = carPosition();
        EXPECT_LT(std::hypot(start.x - plan.start.position.x, start.z - plan.start.position.z), 2.f) << "placed at the straight's start";
        EXPECT_FLOAT_EQ(car()->GetRealMaxspeed(), ReachSpeed::kChallengeTopSpeed);
        EXPECT_FLOAT_EQ(rs->GOALSPEED, plan.goalSpeed);
        ASSERT_TRUE(driveToGoal(rs, plan, kRecordTime)) << "top " << car()->Speed * Config::SpeedAdjust << " km/h shown";
        const eng::Vec3 at = carPosition();
        const float driven = std::hypot(at.x - start.x, at.z - start.z);
        EXPECT_LT(driven, plan.length) << "the goal came past the end of the straight";
        EXPECT_GT(rs->mytime, 0.f);
        // Keeps the margins in the test report. The clock counts down, so the time used is 30
        // minus mytime: 12.5 s left means 17.5 s used. Metres are cut to whole numbers.
        RecordProperty(content::scenarioAssetPath(plan.prefabId), std::to_string(kRecordTime - rs->mytime) + " s, " +
                                                                      std::to_string(int(driven)) + " of " +
                                                                      std::to_string(int(plan.length)) + " m");
        EXPECT_TRUE(rs->kmh250->activeSelf()) << "goal badge shown";
        EXPECT_EQ(rs->SpeedObjectif->text, "达到 240 km/h");
        // Braking straight away also shows that the goal, once met, need not be held: the win must
        // still come while the car slows.
        brake();
        const Purse before = purse();
        ASSERT_TRUE(runUntil(ReachSpeed::kWinDelay + 0.5f, won));
        EXPECT_TRUE(Config::failedExplication.empty());
        expectPaid(before, Config::currentRMISSION->EarnCoin);
        keys.releaseKey(eng::Key::DownArrow);
        missions()->onClickWinEndMission();
        rt.runFrames(3, kDt);
        EXPECT_FLOAT_EQ(car()->GetRealMaxspeed(), ownTopSpeed) << "top speed given back";
        EXPECT_FLOAT_EQ(car()->GetMaxspeed(), ownCap) << "speed cap given back";
    }
}

TEST_F(SpeedCall, LostWhenTheTimeRunsOut) {
    const content::SpeedPlan& plan = plans().speeds.front();
    ReachSpeed* rs = launchSpeed(plan.prefabId, 5.f);
    ASSERT_NE(rs, nullptr);
    // Set before purse() is read, so this assignment cannot pass for part of the penalty.
    Config::RANK = 500;
    const Purse before = purse();
    startDriving();
    // startDriving() gets the clock running and the brake then keeps the car from the goal, so
    // that the time runs out first. The wait of 7 s leaves 2 s beyond the 5 s clock.
    brake();
    std::string reason;
    ASSERT_TRUE(runUntil(7.f, [&] {
        if (lost()) reason = Config::failedExplication;
        return lost();
    }));
    EXPECT_EQ(reason, "你没有达到 " + std::to_string(int(plan.goalSpeed)) + " km/h");
    EXPECT_FALSE(rs->ReachSpeedUI->activeSelf());
    EXPECT_FALSE(rs->isReach240);
    expectPenalty(before, Config::currentRMISSION->EarnCoin);
}

TEST_F(SpeedCall, AMetGoalIsWonEvenWhenTheClockWouldRunOutDuringTheDelay) {
    const content::SpeedPlan& plan = plans().speeds.front();
    // Seconds left on the clock when the goal is met; the win comes 3 s later.
    for (float left : {0.2f, 2.9f, 20.f}) {
        SCOPED_TRACE("time left at the goal " + std::to_string(left));
        ReachSpeed* rs = launchSpeed(plan.prefabId, kRecordTime);
        ASSERT_NE(rs, nullptr);
        ASSERT_TRUE(driveToGoal(rs, plan, kRecordTime));
        // Overwritten after the goal is met, to place the end of the clock around the win delay of
        // 3 s: 0.2 s would run out almost at once and 2.9 s just before the win, while 20 s
        // outlasts it.
        rs->mytime = left;
        brake();
        // Waits for either ending, so a wrong loss stops the wait and is reported by the checks
        // below.
        ASSERT_TRUE(runUntil(ReachSpeed::kWinDelay + 0.5f, [] { return won() || lost(); }));
        EXPECT_TRUE(won());
        EXPECT_FALSE(rs->isLost());
        EXPECT_TRUE(Config::failedExplication.empty());
        keys.releaseKey(eng::Key::DownArrow);
        missions()->onClickWinEndMission();
        rt.runFrames(3, kDt);
    }
}

TEST_F(SpeedCall, TheDelayedWinDoesNothingAfterTheCallWasLostAnotherWay) {
    const content::SpeedPlan& plan = plans().speeds.front();
    ReachSpeed* rs = launchSpeed(plan.prefabId, kRecordTime);
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(driveToGoal(rs, plan, kRecordTime));
    brake();
    // Lets part of the win delay pass, so the loss comes with the win still pending.
    rt.runFrames(30, kDt);
    missions()->LostMission();  // as when the car goes into the water
    // Runs a full second beyond the win delay, so a win still waiting would have had its chance to
    // fire.
    rt.runFrames(int((ReachSpeed::kWinDelay + 1.f) / kDt), kDt);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_NE(Config::MissionStep, Config::mstepEnd) << "no win dialog after the loss";
    EXPECT_FALSE(rs->isFinnished);
}

TEST_F(SpeedCall, TheCarsTopSpeedComesBackHoweverTheChallengeEnds) {
    const content::SpeedPlan& plan = plans().speeds.front();
    const float ownTopSpeed = car()->GetRealMaxspeed();
    ASSERT_GT(ownTopSpeed, 0.f);
    struct Row {
        const char* ending;
        std::function<void()> play;
    };
    // Each play must leave no call running, since the next row launches its own in the same city;
    // the checks after it hold it to that.
    const Row rows[] = {
        {"aborted before its first frame",
         [this, id = plan.prefabId] {
             // Goes through the launch by hand because launchSpeed() runs two frames after
             // launching, and this row needs the abort to come before the script's first one.
             Config::currentRMISSION = record(Config::MissionType::ReachSpeed, id, kRecordTime, kRecordCap);
             missions()->PreLaunchMission();
             rt.runFrames(75, kDt);
             missions()->onClickLaunchMission();
             missions()->onClickAbortMission();  // same frame: the asset never starts
             rt.runFrames(3, kDt);
         }},
        {"aborted while driving",
         [this, id = plan.prefabId] {
             launchSpeed(id, kRecordTime);
             startDriving();
             rt.runFrames(60, kDt);
             missions()->onClickAbortMission();
             rt.runFrames(3, kDt);
         }},
        {"lost on time, then given up",
         [this, id = plan.prefabId] {
             launchSpeed(id, 1.f);
             startDriving();
             brake();
             runUntil(3.f, lost);
             missions()->onClickLostEndAbort();
             rt.runFrames(3, kDt);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ending);
        row.play();
        releaseControls();
        keys.releaseKey(eng::Key::DownArrow);
        EXPECT_EQ(asset(plan.prefabId), nullptr) << "the asset is gone";
        EXPECT_FLOAT_EQ(car()->GetRealMaxspeed(), ownTopSpeed);
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    }
}

TEST_F(SpeedCall, AnAssetOutlivingThePlayersCarLeavesNothingBehind) {
    const content::SpeedPlan& plan = plans().speeds.front();
    ReachSpeed* rs = launchSpeed(plan.prefabId, kRecordTime);
    ASSERT_NE(rs, nullptr);
    // Takes the car away first, so that the asset is torn down with no car left to give a top
    // speed back to. Config::MyPlayer must read null by then, or the test would not exercise this
    // case.
    eng::Destroy(player()->gameObject());
    rt.runFrames(2, kDt);
    ASSERT_EQ(Config::MyPlayer.get(), nullptr);
    eng::Destroy(asset(plan.prefabId));
    rt.runFrames(2, kDt);
    EXPECT_EQ(asset(plan.prefabId), nullptr);
}

}  // namespace
}  // namespace scenario_test
