// Go-to calls in the city: driven into the destination and won, the clock
// let run out and lost, and the two ways a sound arrival used to be lost.
#include "ScenarioCityFixture.h"

#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/missions/scenarios/GoAMain.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/vehicle/GyroManage.h"

namespace scenario_test {
namespace {

class GoToCall : public ScenarioCity {
protected:
    static constexpr int kAsset = content::kGoToAssetBase + 3;

    eng::Vec3 destination() const { return content::cityLayout().places.goToTargets[3].position; }

    // Launched, the car put on a road 35 m short of the destination and driven into it.
    GoAMain* launchAndArrive(float timeleft) {
        launch(record(Config::MissionType::GoA, kAsset, timeleft));
        GoAMain* goa = script<GoAMain>(kAsset);
        EXPECT_NE(goa, nullptr);
        auto [at, yaw] = runUpTo(destination(), 35.f);
        placeCar(at, yaw);
        startDriving();
        const bool arrived = driveTowards(destination(), 9.f, 20.f, [goa] { return goa->arrival && goa->arrival->isFin; });
        EXPECT_TRUE(arrived) << "the car never reached the destination volume";
        return goa;
    }
};

TEST_F(GoToCall, WonByDrivingIntoTheDestinationWithLightsAndSiren) {
    GoAMain* goa = launchAndArrive(120.f);
    ASSERT_NE(goa, nullptr);
    GyroManage* lights = player()->myGyro.get();
    ASSERT_NE(lights, nullptr);
    EXPECT_TRUE(lights->isActive) << "lights and siren on for the run";
    EXPECT_LT(goa->mytime, 120.f) << "the clock ran while driving";
    const Purse before = purse();
    ASSERT_TRUE(runUntil(2.f, won));
    EXPECT_TRUE(goa->isFinnished);
    EXPECT_FALSE(goa->GoaUI->activeSelf()) << "panel hidden";
    EXPECT_FALSE(lights->isActive);
    EXPECT_TRUE(Config::failedExplication.empty());
    expectPaid(before, Config::currentRMISSION->EarnCoin);
}

TEST_F(GoToCall, PanelShowsTimeDistanceObjectiveAndANeedleTowardsTheDestination) {
    launch(record(Config::MissionType::GoA, kAsset, 95.f));
    GoAMain* goa = script<GoAMain>(kAsset);
    ASSERT_NE(goa, nullptr);
    // On a road about 90 m away, turned so that the destination lies straight to the right.
    auto [at, yaw] = runUpTo(destination(), 90.f);
    placeCar(at, yaw - 90.f);
    rt.runFrames(120, kDt);  // the needle settles
    const eng::Vec3 c = carPosition(), d = destination();
    const float metres = std::hypot(d.x - c.x, d.z - c.z);
    EXPECT_EQ(goa->GoaTimeleft->text, "01:35") << "waiting for the throttle: no time passes";
    EXPECT_EQ(goa->GoaDistance->text, std::to_string(int(std::lround(metres / 1.8f))) + "m") << "shown in the game's metres";
    EXPECT_EQ(goa->GoaObjectif->text, "测试目标");
    float needle = goa->GoaRadar->transform().localEulerAngles().z;
    if (needle > 180.f) needle -= 360.f;
    EXPECT_NEAR(needle, -90.f, 3.f) << "needle turned clockwise, to the right";
}

TEST_F(GoToCall, LostWhenTheTimeRunsOut) {
    launch(record(Config::MissionType::GoA, kAsset, 4.f));
    GoAMain* goa = script<GoAMain>(kAsset);
    ASSERT_NE(goa, nullptr);
    Config::RANK = 500;
    const Purse before = purse();
    startDriving();
    throttle(false);
    std::string reason;
    ASSERT_TRUE(runUntil(6.f, [&] {
        if (lost()) reason = Config::failedExplication;
        return lost();
    }));
    EXPECT_EQ(reason, "你太<color=orange>慢</color>了...");
    EXPECT_FALSE(goa->isFinnished);
    EXPECT_FALSE(goa->GoaUI->activeSelf());
    EXPECT_FALSE(player()->myGyro->isActive);
    expectPenalty(before, Config::currentRMISSION->EarnCoin);
    // Lost stays lost: nothing later turns it into a win.
    rt.runFrames(120, kDt);
    EXPECT_FALSE(won());
}

TEST_F(GoToCall, AnArrivalWithLittleTimeLeftIsWonNotOvertakenByTheClock) {
    // Seconds left on the clock at the moment the car enters the volume.
    // Calls one after another, as a patrol plays them.
    for (float left : {1.05f, 1.6f, 30.f}) {
        SCOPED_TRACE("time left at arrival " + std::to_string(left));
        GoAMain* goa = launchAndArrive(120.f);
        ASSERT_NE(goa, nullptr);
        goa->mytime = left;
        ASSERT_TRUE(runUntil(2.f, [] { return won() || lost(); }));
        EXPECT_TRUE(won());
        EXPECT_TRUE(Config::failedExplication.empty());
        releaseControls();
        missions()->onClickWinEndMission();
        rt.runFrames(3, kDt);
    }
}

TEST_F(GoToCall, ASlowFrameDialogDuringTheWinDelayPostponesTheWinInsteadOfDroppingIt) {
    GoAMain* goa = launchAndArrive(120.f);
    ASSERT_NE(goa, nullptr);
    releaseControls();  // hands off: after the dialog the car waits for the throttle
    Fps* fps = openSlowFrameDialogNow();
    ASSERT_NE(fps, nullptr);
    rt.runFrames(120, kDt);  // the game stands still behind the dialog
    EXPECT_FALSE(won());
    fps->onClick_FpsNo();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    rt.runFrames(90, kDt);  // past the end of the win delay, still waiting for the throttle
    EXPECT_FALSE(won());
    EXPECT_TRUE(goa->arrival->isFin) << "the arrival is still pending";
    throttle(true);
    EXPECT_TRUE(runUntil(1.f, won)) << "the arrival wins once driving resumes";
}

TEST_F(GoToCall, TheDestinationIgnoresACarThatArrivesBeforeTheCountdownStarts) {
    launch(record(Config::MissionType::GoA, kAsset, 120.f));
    GoAMain* goa = script<GoAMain>(kAsset);
    ASSERT_NE(goa, nullptr);
    placeCar(destination() + eng::Vec3(0, 0.6f, 0), 0.f);  // dropped inside, no throttle yet
    rt.runFrames(120, kDt);
    EXPECT_FALSE(goa->arrival->isFin);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_FLOAT_EQ(goa->mytime, 120.f);
}

}  // namespace
}  // namespace scenario_test
