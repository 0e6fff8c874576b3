// A held arrow key, coasting or with the throttle floored, never spins any of
// the player cars round: the body stays within a slide of where the car goes
// and the turn stays one a player can hold. The standing start shows the
// assists take nothing from a straight launch.
#include <cstdio>

#include <gtest/gtest.h>

#include "content/provingground/HandlingRuns.h"
#include "game/vehicle/CarPhysics.h"
#include "packages/vehicle/CarController.h"

namespace provingground_test {
namespace {

using content::proving::HandlingRuns;
using content::proving::HeldTurn;

constexpr int kCars = 10;
constexpr float kHold = 3.f;  // seconds of the held key

struct TurnCase {
    float shownKmh;
    bool fullThrottle;
    float minRadius, maxRadius;  // m
    float maxSlip;               // degrees between heading and direction of travel
};

// Radii of a held key: a junction at walking pace, a bend at town speed, a
// sweep on the ring road; the floored throttle gathers speed and so widens
// the turn at speed. A spin shows as the slip passing 35 degrees; the assists
// leave a floored throttle a little drift below it.
const TurnCase kTurns[] = {
    {20, false, 4, 16, 15},   {20, true, 4, 16, 30},
    {60, false, 8, 40, 10},   {60, true, 15, 45, 30},
    {120, false, 40, 200, 6}, {120, true, 60, 250, 30},
};

TEST(HeldTurn, NoCarSpinsOnAHeldKeyCoastingOrAtFullThrottle) {
    HandlingRuns runs;
    for (int number = 1; number <= kCars; ++number) {
        ASSERT_TRUE(runs.useCar(number)) << "car/Car" << number;
        for (const TurnCase& c : kTurns) {
            const HeldTurn t = runs.holdRight(c.shownKmh, c.fullThrottle, kHold);
            std::printf("Car%-2d %3.0f km/h shown %-5s: radius %6.1f m, slip at most %5.1f deg, %4.0f deg turned, %5.1f m/s at the end\n",
                        number, double(c.shownKmh), c.fullThrottle ? "full" : "coast", double(t.radius), double(t.peakSlip),
                        double(t.turned), double(t.endSpeed));
            const char* how = c.fullThrottle ? "full throttle" : "coasting";
            EXPECT_LE(t.peakSlip, c.maxSlip) << "Car" << number << " at " << c.shownKmh << " km/h " << how << ": it spun";
            EXPECT_GE(t.radius, c.minRadius) << "Car" << number << " at " << c.shownKmh << " km/h " << how;
            EXPECT_LE(t.radius, c.maxRadius) << "Car" << number << " at " << c.shownKmh << " km/h " << how;
            EXPECT_GT(t.turned, 15.f) << "Car" << number << " at " << c.shownKmh << " km/h " << how << ": it hardly turned";
        }
    }
}

TEST(HeldTurn, TheAssistCostsNoCarItsLaunch) {
    HandlingRuns runs;
    for (int number = 1; number <= kCars; ++number) {
        ASSERT_TRUE(runs.useCar(number));
        const float assisted = runs.timeTo(100);
        runs.car()->vehicleController->stabilityAssist = false;
        const float bare = runs.timeTo(100);
        std::printf("Car%-2d 0-100 km/h: %.2f s with the stability assist, %.2f s without\n", number, double(assisted), double(bare));
        ASSERT_GT(bare, 0.f) << "Car" << number << " never reached 100 km/h";
        EXPECT_GT(assisted, 0.f) << "Car" << number;
        EXPECT_LE(assisted, bare * 1.02f) << "Car" << number << ": the assist holds the launch back";
    }
}

TEST(HeldTurn, WithoutTheAssistAFlooredHeldTurnSpinsThePoliceCar) {
    // What the assist is for: the same held key and throttle, the assist off.
    HandlingRuns runs;
    runs.car()->vehicleController->stabilityAssist = false;
    const HeldTurn t = runs.holdRight(60, true, kHold);
    EXPECT_GT(t.peakSlip, 35.f) << "the car held on without help; the turn cases prove nothing";
}

TEST(HeldTurn, AnUnknownCarIsRefused) {
    HandlingRuns runs;
    EXPECT_FALSE(runs.useCar(0));
    EXPECT_FALSE(runs.useCar(11));
    EXPECT_TRUE(runs.car()) << "the car on the ground stays";
}

}  // namespace
}  // namespace provingground_test
