#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"

#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/Polyline.h"
#include "tests/packages/traffic/KinematicCar.h"

namespace traffic {
namespace {

using testing::KinematicCar;
constexpr float kDt = 0.02f;

// Drives one car for `seconds` among cars that stand still; `each` sees every step.
void drive(const LaneGraph& g, LaneFollower& f, KinematicCar& car, std::vector<CarOnLane> others, float start,
           float seconds, const std::function<void(float, const DriveCommand&)>& each = {}) {
    LaneOccupancy occ;
    for (float t = start; t < start + seconds; t += kDt) {
        auto cars = others;
        cars.push_back(f.report(car.speed));
        occ.rebuild(g, cars);
        DriveCommand c = f.update(car.pose(), car.speed, occ, t);
        ASSERT_GE(c.throttle, 0.f);
        ASSERT_LE(c.throttle, 1.f);
        ASSERT_GE(c.brake, 0.f);
        ASSERT_LE(std::abs(c.steering), 1.f);
        car.step(c, kDt);
        if (each) each(t, c);
    }
}

KinematicCar carAt(const LaneGraph& g, int lane, float along, float speed) {
    KinematicCar car;
    car.position = g.pointAt(lane, along);
    eng::Vec3 d = g.directionAt(lane, along);
    car.yawDegrees = std::atan2(d.x, d.z) * eng::kRad2Deg;
    car.speed = speed;
    return car;
}

TEST(LaneFollower, StopsBehindAStoppedCarWithoutTouchingIt) {
    LaneGraph g;
    g.addLane({{0, 0, 0}, {0, 0, 400}}, 14);
    g.finalize();
    LaneFollower f(g, 1, 7);
    f.place(0, 0);
    KinematicCar car = carAt(g, 0, 0, 12);
    CarOnLane stopped{2, 0, 150.f, 0.f, -1, -1};
    float closest = 1e9f;
    drive(g, f, car, {stopped}, 0, 40, [&](float, const DriveCommand&) { closest = std::min(closest, 150.f - f.along()); });
    EXPECT_LT(car.speed, 0.2f);
    EXPECT_GT(closest, FollowerSettings{}.carLength + 0.5f);   // never touched
    EXPECT_LT(closest, FollowerSettings{}.carLength + 10.f);   // but closed up
}

// Lane in, one connector through a lit junction, lane out.
struct LitCrossing {
    LaneGraph g;
    int in, through, out;
    LitCrossing() {
        Junction j;
        j.control = JunctionControl::TrafficLights;
        j.greenSeconds = 10;
        j.clearanceSeconds = 2;
        j.phaseOffset = 12;  // phase 0 is red for the first 12 s
        int jid = g.addJunction(j);
        in = g.addLane({{0, 0, 0}, {0, 0, 100}}, 14);
        through = g.addLane({{0, 0, 100}, {0, 0, 110}}, 14);
        out = g.addLane({{0, 0, 110}, {0, 0, 400}}, 14);
        g.assignToJunction(through, jid, 0, false);
        g.connect(in, through);
        g.connect(through, out);
        g.finalize();
    }
};

TEST(LaneFollower, WaitsAtRedAndGoesOnGreen) {
    LitCrossing x;
    LaneFollower f(x.g, 1, 7);
    f.place(x.in, 40);
    KinematicCar car = carAt(x.g, x.in, 40, 10);
    drive(x.g, f, car, {}, 0, 11.5f);
    EXPECT_EQ(f.lane(), x.in);
    EXPECT_LT(car.speed, 0.3f);
    EXPECT_TRUE(f.waiting());
    EXPECT_GT(f.along(), 90.f);
    EXPECT_LT(f.along(), 100.f);
    drive(x.g, f, car, {}, 11.5f, 12);
    EXPECT_EQ(f.lane(), x.out);
    EXPECT_GT(car.speed, 5.f);
}

TEST(LaneFollower, SlowsForACurveAndStaysOnTheLane) {
    // 120 m straight, a quarter circle of radius 20 to the right, then straight on.
    std::vector<eng::Vec3> pts{{0, 0, 0}, {0, 0, 120}};
    for (int i = 1; i <= 12; ++i) {
        float a = float(i) / 12 * 1.5707963f;
        pts.push_back({20.f - 20.f * std::cos(a), 0, 120.f + 20.f * std::sin(a)});
    }
    pts.push_back({600, 0, 140});
    LaneGraph g;
    g.addLane(pts, 20);
    g.finalize();
    LaneFollower f(g, 1, 7);
    f.place(0, 0);
    KinematicCar car = carAt(g, 0, 0, 15);
    float topBefore = 0, topInCurve = 0, worstOffset = 0;
    const float curveStart = 120, curveEnd = 120 + 20 * 1.5707963f;
    drive(g, f, car, {}, 0, 25, [&](float, const DriveCommand&) {
        const Lane& l = g.lane(0);
        auto pr = projectOnto(l.points, l.cumulative, car.position);
        worstOffset = std::max(worstOffset, pr.distance);
        if (pr.along < curveStart - 40) topBefore = std::max(topBefore, car.speed);
        if (pr.along > curveStart && pr.along < curveEnd) topInCurve = std::max(topInCurve, car.speed);
    });
    EXPECT_GT(topBefore, 14.f);
    EXPECT_LT(topInCurve, std::sqrt(FollowerSettings{}.lateralAccel * 20.f) * 1.3f);
    EXPECT_LT(worstOffset, 1.5f);
    EXPECT_GT(f.along(), curveEnd);
}

// Two roads crossing at an uncontrolled junction; `minorYields` makes the east-west one give way.
struct PlainCrossing {
    LaneGraph g;
    int northIn, north, northOut, eastIn, east, eastOut;
    explicit PlainCrossing(bool minorYields) {
        int jid = g.addJunction(Junction{});
        northIn = g.addLane({{0, 0, -100}, {0, 0, -8}}, 12);
        north = g.addLane({{0, 0, -8}, {0, 0, 8}}, 12);
        northOut = g.addLane({{0, 0, 8}, {0, 0, 100}}, 12);
        eastIn = g.addLane({{-100, 0, 0}, {-8, 0, 0}}, 12);
        east = g.addLane({{-8, 0, 0}, {8, 0, 0}}, 12);
        eastOut = g.addLane({{8, 0, 0}, {100, 0, 0}}, 12);
        g.assignToJunction(north, jid, -1, false);
        g.assignToJunction(east, jid, -1, minorYields);
        g.connect(northIn, north), g.connect(north, northOut);
        g.connect(eastIn, east), g.connect(east, eastOut);
        g.finalize();
    }
};

TEST(LaneFollower, WaitsWhileACrossingPathIsOccupied) {
    PlainCrossing x(false);
    ASSERT_TRUE(x.g.connectorsConflict(x.north, x.east));
    LaneFollower f(x.g, 1, 7);
    f.place(x.eastIn, 40);
    KinematicCar car = carAt(x.g, x.eastIn, 40, 10);
    CarOnLane blocker{2, x.north, 8.f, 0.f, x.northOut, -1};
    drive(x.g, f, car, {blocker}, 0, 15);
    EXPECT_EQ(f.lane(), x.eastIn);
    EXPECT_LT(car.speed, 0.3f);
    drive(x.g, f, car, {}, 15, 10);
    EXPECT_EQ(f.lane(), x.eastOut);
}

TEST(LaneFollower, MinorRoadGivesWayToAnApproachingPriorityCar) {
    struct Case {
        bool minorYields;
        bool expectWait;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        PlainCrossing x(c.minorYields);
        LaneFollower f(x.g, 5, 7);
        f.place(x.eastIn, 80);
        KinematicCar car = carAt(x.g, x.eastIn, 80, 6);
        CarOnLane coming{2, x.northIn, 75.f, 10.f, x.north, -1};  // 17 m from its stop line, not committed
        drive(x.g, f, car, {coming}, 0, 4);
        EXPECT_EQ(f.lane() == x.eastIn && car.speed < 0.5f, c.expectWait) << c.minorYields;
    }
}

TEST(LaneFollower, BrokenPoseBrakesAndIsLoggedOnce) {
    LaneGraph g;
    g.addLane({{0, 0, 0}, {0, 0, 50}}, 10);
    g.finalize();
    LaneFollower f(g, 3, 1);
    f.place(0, 10);
    LaneOccupancy occ;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        DriveCommand c = f.update({{nan, 0, 5}, 0}, 5.f, occ, 0);
        EXPECT_EQ(c.brake, 1.f);
        EXPECT_EQ(c.throttle, 0.f);
    }
    EXPECT_EQ(log.count("non-finite"), 1);
}

TEST(LaneFollower, PlacedOnAMissingLaneFindsTheNearestOne) {
    LaneGraph g;
    g.addLane({{0, 0, 0}, {0, 0, 50}}, 10);
    g.finalize();
    LaneFollower f(g, 3, 1);
    eng::LogCapture log;
    f.place(7, 10);
    EXPECT_EQ(log.count("does not exist"), 1);
    LaneOccupancy occ;
    f.update({{1, 0, 20}, 0}, 5.f, occ, 0);
    EXPECT_EQ(f.lane(), 0);
    EXPECT_NEAR(f.along(), 20.f, 1e-3f);
}

TEST(LaneFollower, NavigationCapIsTheLaneValue) {
    LaneGraph g;
    g.addLane({{0, 0, 0}, {0, 0, 50}}, 10);
    g.finalize();
    LaneFollower f(g, 0, 1);
    f.place(0, 10);
    EXPECT_EQ(f.currentMaxSpeed(), 1000.f);
}

TEST(UpsideDown, FollowsTheCarsUpAxis) {
    struct Case {
        eng::Vec3 euler;
        bool upsideDown;
    };
    const Case cases[] = {{{0, 0, 0}, false}, {{0, 90, 0}, false}, {{0, 0, 80}, false}, {{0, 0, 180}, true}, {{170, 0, 0}, true}};
    for (const Case& c : cases) EXPECT_EQ(isUpsideDown(eng::eulerToQuat(c.euler)), c.upsideDown);
}

}  // namespace
}  // namespace traffic
