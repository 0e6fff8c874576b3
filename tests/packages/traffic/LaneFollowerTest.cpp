#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <span>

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

// Who blocks a car about to enter `east` (it yields when `minorYields`): cars inside
// or claiming the crossing `north`, and priority cars close to its stop line.
TEST(LaneOccupancy, JunctionBlockedByInsideClaimsAndPriorityCars) {
    struct Case {
        const char* what;
        bool minorYields;
        int selfId;
        bool selfHasClaim;
        std::vector<CarOnLane> (*cars)(const PlainCrossing&);
        bool blocked;
    };
    using X = const PlainCrossing&;
    const Case cases[] = {
        {"empty", true, 5, false, [](X) { return std::vector<CarOnLane>{}; }, false},
        {"a car inside the crossing path", false, 5, false,
         [](X x) { return std::vector<CarOnLane>{{2, x.north, 8.f, 5.f, x.northOut, -1}}; }, true},
        {"only itself inside it", false, 5, false,
         [](X x) { return std::vector<CarOnLane>{{5, x.north, 8.f, 5.f, x.northOut, -1}}; }, false},
        {"an earlier claim", false, 5, true,
         [](X x) { return std::vector<CarOnLane>{{2, x.northIn, 60.f, 0.f, x.north, x.north}}; }, true},
        {"a later claim while holding its own", false, 1, true,
         [](X x) { return std::vector<CarOnLane>{{2, x.northIn, 60.f, 0.f, x.north, x.north}}; }, false},
        {"a later claim without its own", false, 1, false,
         [](X x) { return std::vector<CarOnLane>{{2, x.northIn, 60.f, 0.f, x.north, x.north}}; }, true},
        // Its own claim is the lowest: the next one decides.
        {"own claim lowest, next one later", false, 1, true,
         [](X x) {
             return std::vector<CarOnLane>{{1, x.northIn, 50.f, 0.f, x.north, x.north},
                                           {3, x.northIn, 40.f, 0.f, x.north, x.north}};
         },
         false},
        {"own claim lowest, next one earlier than it asks", false, 4, true,
         [](X x) {
             return std::vector<CarOnLane>{{1, x.northIn, 50.f, 0.f, x.north, x.north},
                                           {3, x.northIn, 40.f, 0.f, x.north, x.north}};
         },
         true},
        {"priority car near its stop line", true, 5, false,
         [](X x) { return std::vector<CarOnLane>{{2, x.northIn, 75.f, 10.f, x.north, -1}}; }, true},
        {"priority car near, but this road has priority too", false, 5, false,
         [](X x) { return std::vector<CarOnLane>{{2, x.northIn, 75.f, 10.f, x.north, -1}}; }, false},
        {"priority car standing", true, 5, false,
         [](X x) { return std::vector<CarOnLane>{{2, x.northIn, 75.f, 0.f, x.north, -1}}; }, false},
        {"priority car far from its stop line", true, 5, false,
         [](X x) { return std::vector<CarOnLane>{{2, x.northIn, 20.f, 10.f, x.north, -1}}; }, false},
        {"a queue behind a priority car", true, 5, false,
         [](X x) {
             return std::vector<CarOnLane>{{2, x.northIn, 30.f, 10.f, x.north, -1},
                                           {3, x.northIn, 50.f, 10.f, x.north, -1},
                                           {4, x.northIn, 80.f, 10.f, x.north, -1}};
         },
         true},
    };
    for (const Case& c : cases) {
        PlainCrossing x(c.minorYields);
        LaneOccupancy occ;
        const auto cars = c.cars(x);
        occ.rebuild(x.g, cars);
        EXPECT_EQ(occ.junctionBlocked(x.east, c.selfId, c.selfHasClaim), c.blocked) << c.what;
        // A rebuild with nobody clears what the last one knew.
        occ.rebuild(x.g, {});
        EXPECT_FALSE(occ.junctionBlocked(x.east, c.selfId, c.selfHasClaim)) << c.what;
    }
}

TEST(LaneOccupancy, CarAheadInAQueueAndOnTheRoute) {
    PlainCrossing x(false);
    LaneOccupancy occ;
    std::vector<CarOnLane> cars;
    // A queue of twenty on the approach, given out of order, and one past the crossing.
    for (int i = 19; i >= 0; --i) cars.push_back({10 + i, x.northIn, 5.f + 4.5f * float(i), 0.f, x.north, -1});
    cars.push_back({3, x.northOut, 12.f, 7.f, -1, -1});
    cars.push_back({4, x.eastIn, 50.f, 0.f, x.east, -1});
    occ.rebuild(x.g, cars);

    const auto queue = occ.carsOn(x.northIn);
    ASSERT_EQ(queue.size(), 20u);
    for (std::size_t i = 1; i < queue.size(); ++i) EXPECT_LT(queue[i - 1].along, queue[i].along);
    EXPECT_TRUE(occ.carsOn(x.north).empty());

    const int route[] = {x.north, x.northOut};
    struct Case {
        int self;
        float along;
        float maxDistance;
        int ahead;
        float distance;
    };
    const Case cases[] = {
        {10, 5.f, 50.f, 11, 4.5f},             // front of the next car in the queue
        {20, 50.f, 50.f, 21, 4.5f},            // in the middle
        {29, 90.5f, 100.f, 3, 92.f - 90.5f + 16.f + 12.f},  // the head of the queue sees past the crossing
        {29, 90.5f, 5.f, -1, 0.f},             // unless that is beyond its look
        {99, 1.f, 50.f, 10, 4.f},              // a car joining at the back
    };
    for (const Case& c : cases) {
        auto a = occ.carAhead(x.northIn, c.along, route, c.maxDistance, c.self);
        EXPECT_EQ(a.carId, c.ahead) << c.self;
        if (c.ahead >= 0) {
            EXPECT_NEAR(a.distance, c.distance, 1e-3f) << c.self;
        }
    }
    // Side by side: the lower ID leads.
    occ.rebuild(x.g, std::vector<CarOnLane>{{7, x.eastIn, 30.f, 0.f, -1, -1}, {8, x.eastIn, 30.f, 0.f, -1, -1}});
    EXPECT_EQ(occ.carAhead(x.eastIn, 30.f, {}, 50.f, 8).carId, 7);
    EXPECT_EQ(occ.carAhead(x.eastIn, 30.f, {}, 50.f, 7).carId, -1);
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

namespace traffic {
namespace {

// Two copies of a chain of 3 m lanes, every lane going on to either copy of the
// next: the route fills up to its cap and every way on is a random pick.
LaneGraph braidedChain(int links) {
    LaneGraph g;
    for (int i = 0; i < links; ++i)
        for (int copy = 0; copy < 2; ++copy) g.addLane({{0, 0, 3.f * float(i)}, {0, 0, 3.f * float(i + 1)}}, 12);
    for (int i = 0; i + 1 < links; ++i)
        for (int from = 0; from < 2; ++from)
            for (int to = 0; to < 2; ++to) g.connect(2 * i + from, 2 * (i + 1) + to);
    g.finalize();
    return g;
}

TEST(LaneFollower, ARecycledFollowerDrivesAsANewOneAndKeepsItsStorage) {
    const LaneGraph g = braidedChain(200);
    LaneFollower used(g, 1, 7);
    used.place(0, 0);
    KinematicCar first = carAt(g, 0, 0, 10);
    drive(g, used, first, {}, 0, 5);
    const int* storage = used.route().data();

    used.rebind(3, 99, FollowerSettings{});
    used.place(20, 1.f);
    LaneFollower fresh(g, 3, 99);
    fresh.place(20, 1.f);
    EXPECT_EQ(used.route(), fresh.route());
    EXPECT_EQ(used.carId(), 3);
    KinematicCar a = carAt(g, 20, 1.f, 8), b = a;
    LaneOccupancy occ;
    for (int step = 0; step < 250; ++step) {
        SCOPED_TRACE(step);
        const CarOnLane ra = used.report(a.speed), rb = fresh.report(b.speed);
        occ.rebuild(g, std::span(&ra, 1));
        const DriveCommand ca = used.update(a.pose(), a.speed, occ, float(step) * kDt);
        occ.rebuild(g, std::span(&rb, 1));
        const DriveCommand cb = fresh.update(b.pose(), b.speed, occ, float(step) * kDt);
        ASSERT_EQ(ca.throttle, cb.throttle);
        ASSERT_EQ(ca.steering, cb.steering);
        ASSERT_EQ(used.route(), fresh.route());
        a.step(ca, kDt);
        b.step(cb, kDt);
        ASSERT_EQ(used.route().data(), storage);  // planned ahead in the same storage: no allocation
    }
    EXPECT_GT(used.route().size(), 10u);
}

}  // namespace
}  // namespace traffic
