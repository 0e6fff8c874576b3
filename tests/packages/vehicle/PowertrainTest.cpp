// Torque curve and automatic gearbox: shift points, no hunting, reverse,
// the limiter, and inputs that are not numbers.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "packages/vehicle/Powertrain.h"

namespace vehicle_pkg_test {
namespace {

constexpr float kRadPerSecToRpm = 60.f / 6.2831853f;

TEST(PowertrainTest, TorqueCurveIsLinearBetweenPointsAndFlatBeyond) {
    vehicle::EngineSettings settings;
    settings.curve = {{1000, 0.5f}, {3000, 1.f}, {6000, 0.6f}};
    struct Case { float rpm, fraction; };
    for (const Case& c : {Case{0, 0.5f}, Case{1000, 0.5f}, Case{2000, 0.75f}, Case{3000, 1}, Case{4500, 0.8f}, Case{9000, 0.6f}})
        EXPECT_NEAR(vehicle::torqueFraction(settings, c.rpm), c.fraction, 1e-5f) << c.rpm;
    settings.curve.clear();
    EXPECT_FLOAT_EQ(vehicle::torqueFraction(settings, 3000), 1);
}

TEST(PowertrainTest, ShiftsUpThroughEveryGearNearTheShiftPointWithoutHunting) {
    vehicle::Powertrain p;
    const auto& settings = p.settings();
    std::vector<int> gears{p.gear()};
    std::vector<float> shiftRpm;
    // Road speed rising steadily, as under full throttle.
    for (float omega = 0; omega < 250; omega += 0.05f) {
        const int before = p.gear();
        const float ratio = settings.gearRatios[std::size_t(before - 1)] * settings.finalDrive;
        p.update(omega, 1, false, 0.02f);
        if (p.gear() != before) {
            gears.push_back(p.gear());
            shiftRpm.push_back(omega * ratio * kRadPerSecToRpm);
        }
    }
    const int top = int(settings.gearRatios.size());
    ASSERT_EQ(int(gears.size()), top);
    for (int i = 0; i < top; ++i) EXPECT_EQ(gears[std::size_t(i)], i + 1);
    for (float rpm : shiftRpm) EXPECT_NEAR(rpm, settings.shiftUpRpm, 60);
    EXPECT_EQ(p.upShifts(), top - 1);
}

TEST(PowertrainTest, ShiftsDownWhenSlowingButNeverBelowFirst) {
    vehicle::Powertrain p;
    for (float omega = 0; omega < 150; omega += 0.05f) p.update(omega, 1, false, 0.02f);
    const int high = p.gear();
    for (float omega = 150; omega > 0; omega -= 0.05f) p.update(omega, 0, false, 0.02f);
    EXPECT_GT(high, 3);
    EXPECT_EQ(p.gear(), 1);
}

TEST(PowertrainTest, DriveTorqueByGearDirectionAndLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float omega, throttle; bool reverse; int sign; };
    const Case cases[] = {
        {20, 1, false, +1},
        {-5, 1, true, -1},  // reverse pulls backwards
        {20, 0, false, 0},  // no throttle, no drive
        {nan, 1, false, +1},
        {20, nan, false, 0},
    };
    for (const Case& c : cases) {
        vehicle::Powertrain p;
        float t = 0;
        for (int i = 0; i < 20; ++i) t = p.update(c.omega, c.throttle, c.reverse, 0.02f);  // past any shift pause
        EXPECT_TRUE(std::isfinite(t));
        EXPECT_EQ(t > 1 ? 1 : t < -1 ? -1 : 0, c.sign) << c.omega << " " << c.throttle;
        EXPECT_EQ(p.gear() < 0, c.reverse);
    }
    // At the redline of the top gear the limiter takes the drive away.
    vehicle::Powertrain p;
    for (float omega = 0; omega < 400; omega += 0.1f) p.update(omega, 1, false, 0.02f);
    EXPECT_EQ(p.gear(), int(p.settings().gearRatios.size()));
    EXPECT_FLOAT_EQ(p.update(400, 1, false, 0.02f), 0);
    EXPECT_FLOAT_EQ(p.rpm01(), 1);
}

}  // namespace
}  // namespace vehicle_pkg_test
