// Cone courses in the city: driven clean through every ring in order and won,
// lost on a cone and on the grass, the finish closed until the last ring, and
// a win that meets the slow-frame dialog postponed rather than dropped.
#include "ScenarioCityFixture.h"

#include <optional>
#include <utility>

#include "content/city/PlacePlanner.h"
#include "content/scenarios/ScenarioPlans.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/CheckStar.h"
#include "game/missions/scenarios/CheckWarn.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/ui/Clignote.h"

namespace scenario_test {
namespace {

constexpr float kCourseSpeed = 7.f;  // m/s, a careful run

// The tests follow the scripts' own state, not positions: currentCheck tells which ring is next,
// isFinnished that the finish is armed, and isFin on the finish volume that the car has entered
// it. The win follows isFin only after a delay, so a test that looks inside that delay waits for
// isFin instead of won().
class ConeCourse : public ScenarioCity {
protected:
    // Planned once and kept for the whole run. grassNearACourse() hands out pointers into this
    // list, so it must not be rebuilt or changed between tests.
    static const content::ScenarioPlans& plans() {
        static const content::ScenarioPlans p = content::planScenarios(content::cityLayout());
        return p;
    }
    // The script is looked up only after two frames, when the launched asset has had time to
    // appear. EXPECT_NE records a missing script but null is still returned, so callers assert on
    // the result before using it.
    CheckMain* launchCourse(const content::CoursePlan& plan) {
        launch(record(Config::MissionType::Checkpoint, plan.prefabId, 0.f));
        rt.runFrames(2, kDt);
        CheckMain* course = script<CheckMain>(plan.prefabId);
        EXPECT_NE(course, nullptr);
        return course;
    }
    // Through every ring in chain order; true once the finish is armed.
    bool driveTheRings(CheckMain* course, const content::CoursePlan& plan) {
        startDriving();
        for (const auto& gate : plan.gates) {
            // The ring is remembered before driving because a gate counts as taken when
            // currentCheck moves on from it, not when the car reaches a position. A loss ends the
            // drive too, hence the separate lost() test after it.
            CheckWarn* lit = course->currentCheck.get();
            if (!driveTowards(gate.position, kCourseSpeed, 20.f, [&] { return course->currentCheck.get() != lit || lost(); }))
                return false;
            if (lost()) return false;
        }
        return course->isFinnished && !lost();
    }
    static EndMission* finishOf(CheckMain* course) {
        // The finish volume is found through its blinking marker, since both components sit on one
        // object. A course without a marker gives null.
        Clignote* marker = course->myEndWarn.get();
        return marker ? marker->GetComponent<EndMission>() : nullptr;
    }
    // The nearest grass a straight drive from the course start reaches without
    // passing a building, with the course it belongs to.
    static std::optional<std::pair<const content::CoursePlan*, eng::Vec3>> grassNearACourse() {
        const city::CityLayout& city = content::cityLayout();
        std::optional<std::pair<const content::CoursePlan*, eng::Vec3>> best;
        float bestDistance = 1e9f;
        for (const content::CoursePlan& plan : plans().courses)
            for (float deg = 0.f; deg < 360.f; deg += 10.f) {
                const eng::Vec3 dir{std::sin(deg * eng::kDeg2Rad), 0, std::cos(deg * eng::kDeg2Rad)};
                // Tries 36 headings per course in steps of 1 m, from 4 m out. The limit shrinks
                // with each find: after grass at 20 m, later headings are searched only below 20
                // m, so a tie keeps the earlier find.
                for (float d = 4.f; d < std::min(bestDistance, 160.f); d += 1.f) {
                    const eng::Vec3 p = plan.start.position + dir * d;
                    if (city::insideBuilding(city.scenery, p, 2.5f)) break;
                    if (city.terrain.surfaceAt(p.x, p.z) == city::SurfaceLayer::Grass) {
                        // Aims 4 m past the first grass, so the car gets well onto it: grass at 20
                        // m gives a target 24 m from the start.
                        best = std::make_pair(&plan, p + dir * 4.f);
                        bestDistance = d;
                        break;
                    }
                }
            }
        return best;
    }
};

TEST_F(ConeCourse, EveryCourseIsWonThroughItsRingsInOrderWithItsStarsTaken) {
    ASSERT_FALSE(plans().courses.empty());
    for (const content::CoursePlan& plan : plans().courses) {
        SCOPED_TRACE(content::scenarioAssetPath(plan.prefabId));
        CheckMain* course = launchCourse(plan);
        ASSERT_NE(course, nullptr);
        const eng::Vec3 start = carPosition();
        EXPECT_LT(std::hypot(start.x - plan.start.position.x, start.z - plan.start.position.z), 1.f) << "put at the start";
        EXPECT_EQ(course->CheckObjectif->text, "测试目标");
        // Collected before the drive and read again after the win, so these pointers rely on a
        // taken star being switched off, not destroyed.
        const auto stars = asset(plan.prefabId)->GetComponentsInChildren<CheckStar>(true);
        ASSERT_EQ(stars.size(), plan.stars.size());
        for (CheckStar* s : stars) EXPECT_EQ(s->myMission.get(), course) << "a star in its container finds the course";

        ASSERT_TRUE(driveTheRings(course, plan)) << Config::failedExplication;
        EXPECT_EQ(course->CheckObjectif->text, course->MessageEnd);
        EXPECT_TRUE(course->myEndWarn->isWarning) << "the finish blinks";
        for (CheckWarn* ring : asset(plan.prefabId)->GetComponentsInChildren<CheckWarn>(true))
            EXPECT_FALSE(ring->gameObject()->activeSelf()) << "every ring taken and put away";
        const Purse before = purse();
        ASSERT_TRUE(driveTowards(plan.finish, kCourseSpeed, 20.f, [] { return won() || lost(); }));
        EXPECT_TRUE(won()) << Config::failedExplication;
        for (CheckStar* s : stars) EXPECT_FALSE(s->gameObject()->activeSelf()) << "star on the line taken";
        EXPECT_FALSE(course->CheckpointUI->activeSelf());
        releaseControls();
        expectPaid(before, Config::currentRMISSION->EarnCoin);
        // Closing the win dialog and running a few frames ends this call, so the next course can
        // be launched in the same city.
        missions()->onClickWinEndMission();
        rt.runFrames(3, kDt);
    }
}

TEST_F(ConeCourse, TouchingAConeLosesTheCall) {
    const content::CoursePlan& plan = plans().courses.front();
    CheckMain* course = launchCourse(plan);
    ASSERT_NE(course, nullptr);
    Config::RANK = 500;
    const Purse before = purse();
    startDriving();
    std::string reason;
    ASSERT_TRUE(driveTowards(plan.cones.front(), kCourseSpeed, 20.f, [&] {
        if (lost()) reason = Config::failedExplication;
        return lost();
    }));
    EXPECT_EQ(reason, "您触碰到了圆锥体");
    EXPECT_TRUE(course->isLost());
    EXPECT_FALSE(course->CheckpointUI->activeSelf());
    expectPenalty(before, Config::currentRMISSION->EarnCoin);
}

TEST_F(ConeCourse, DrivingOntoTheGrassLosesTheCall) {
    const auto grass = grassNearACourse();
    ASSERT_TRUE(grass.has_value()) << "no grass near any course";
    CheckMain* course = launchCourse(*grass->first);
    ASSERT_NE(course, nullptr);
    startDriving();
    std::string reason;
    // Up to 40 s here instead of 20: grass can lie just under 160 m out, and with the 4 m added
    // the drive is about 163 m, which takes some 23 s at 7 m/s.
    ASSERT_TRUE(driveTowards(grass->second, kCourseSpeed, 40.f, [&] {
        if (lost()) reason = Config::failedExplication;
        return lost();
    }));
    EXPECT_EQ(reason, "您触碰到了圆锥体");
    EXPECT_TRUE(course->isLost());
}

TEST_F(ConeCourse, NothingCountsBeforeTheThrottleAndTheFinishWaitsForTheLastRing) {
    const content::CoursePlan& plan = plans().courses.front();
    CheckMain* course = launchCourse(plan);
    ASSERT_NE(course, nullptr);
    // Dropped onto a cone while still waiting for the throttle: no loss.
    placeCar(plan.cones.front() + eng::Vec3(0, 0.6f, 0), plan.start.yawDegrees);
    rt.runFrames(30, kDt);
    EXPECT_FALSE(lost());
    // Driving, then round the rings straight onto the finish: it is not armed, nothing happens.
    startDriving();
    // startDriving() is needed to get the call under way; the throttle is then let go so the car
    // stays where it is put on the finish.
    throttle(false);
    placeCar(plan.finish + eng::Vec3(0, 0.6f, 0), plan.start.yawDegrees);
    // The same 90 frames carry the slow-frame test past the win delay, so a finish that had
    // wrongly accepted the car would show its win by now.
    rt.runFrames(90, kDt);
    EXPECT_FALSE(won());
    EXPECT_FALSE(finishOf(course)->isFin);
    EXPECT_EQ(course->currentCheck.get(), course->firstCheck.get()) << "still the first ring to take";
}

TEST_F(ConeCourse, ASlowFrameDialogDuringTheWinDelayPostponesTheWinInsteadOfDroppingIt) {
    const content::CoursePlan& plan = plans().courses.front();
    CheckMain* course = launchCourse(plan);
    ASSERT_NE(course, nullptr);
    ASSERT_TRUE(driveTheRings(course, plan));
    EndMission* finish = finishOf(course);
    ASSERT_NE(finish, nullptr);
    // Stops as the finish takes the car, before the win itself, so that the dialog opens inside
    // the win delay.
    ASSERT_TRUE(driveTowards(plan.finish, kCourseSpeed, 20.f, [finish] { return finish->isFin; }));
    releaseControls();  // hands off: after the dialog the car waits for the throttle
    Fps* fps = openSlowFrameDialogNow();
    ASSERT_NE(fps, nullptr);
    rt.runFrames(120, kDt);
    EXPECT_FALSE(won());
    fps->onClick_FpsNo();
    rt.runFrames(90, kDt);  // past the end of the win delay, waiting for the throttle
    EXPECT_FALSE(won());
    throttle(true);
    EXPECT_TRUE(runUntil(1.f, won)) << "the course ends once driving resumes";
}

}  // namespace
}  // namespace scenario_test
