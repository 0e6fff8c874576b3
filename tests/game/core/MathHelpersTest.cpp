// Formatting, smoothing, bearings and the table sine.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/CosSinFast.h"
#include "game/core/Param2Point.h"
#include "game/core/Utils.h"

TEST(Utils, FormatSeconds) {
    const struct { float in; const char* out; } cases[] = {
        {65.5f, "01:05"}, {0.999f, "00:00"}, {3600.f, "60:00"}, {-5.f, "00:-05"}, {59.99f, "00:59"}, {0.f, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::FormatSeconds(c.in), c.out) << c.in;
}

TEST(Utils, FormatSpaceNumberAndPositions) {
    const struct { long long in; const char* out; } numbers[] = {
        {999, "999"}, {1000, "1 000"}, {10000, "10 000"}, {1234567, "1 234 567"}, {-4000, "-4 000"}, {0, "0"}, {-12, "-12"},
    };
    for (const auto& c : numbers) EXPECT_EQ(Utils::FormatSpaceNumber(c.in), c.out) << c.in;
    EXPECT_EQ(Utils::FormatSpaceNumber(1499.5), "1 500");
    const int coins = 25000;  // a plain int, as the counters hold them
    EXPECT_EQ(Utils::FormatSpaceNumber(coins), "25 000");
    const struct { int in; const char* out; } positions[] = {
        {0, "0"}, {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {21, "21th"},
    };
    for (const auto& c : positions) EXPECT_EQ(Utils::NbToPos(c.in), c.out) << c.in;
}

TEST(Utils, SmoothFollowPassesThroughZero) {
    const struct { float current, target, step, expected; } cases[] = {
        {0.5f, -2.f, 0.3f, -0.0001f},      // crossing: jump just below zero
        {-0.0001f, -2.f, 0.3f, -0.3001f},  // then continue
        {-0.5f, 1.f, 0.3f, 0.f},           // crossing upward lands on zero (counts as positive)
        {0.f, 1.f, 0.3f, 0.3f},
        {0.9f, 1.f, 0.3f, 1.f},            // never overshoots
        {1.f, 1.f, 0.3f, 1.f},
        {0.f, -1.f, 0.3f, -0.0001f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Utils::SmoothFollow(c.current, c.target, c.step), c.expected, 1e-6f) << c.current << "->" << c.target;
}

TEST(Utils, Angle180WrapsOnce) {
    const struct { float in, out; } cases[] = {{540.f, 180.f}, {-200.f, 160.f}, {190.f, -170.f}, {180.f, 180.f}, {-180.f, -180.f}, {45.f, 45.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Utils::Angle180(c.in), c.out) << c.in;
}

TEST(Utils, DistanceQualityAndColours) {
    EXPECT_FLOAT_EQ(Utils::DistanceFast({1, 100, 2}, {-2, -50, 6}), 7.f);
    eng::Vec3 v(1, 2, 3);
    const struct { int q; float out; } levels[] = {{-1, 1.f}, {0, 2.f}, {1, 3.f}, {5, 3.f}};
    for (const auto& l : levels) {
        Config::Quality = l.q;
        EXPECT_FLOAT_EQ(Utils::QualityToV3(v), l.out);
    }
    Config::Quality = 0;
    EXPECT_EQ(Utils::DarkFromColor({0.5f, 0.8f, 0.1f, 0.3f}, 2.f), eng::Color(1.f, 1.f, 0.2f, 1.f));
    eng::Vec3 s = Utils::SmoothVector({0, 5, 0}, {10, 99, 0.0005f}, 2.f);
    EXPECT_FLOAT_EQ(s.x, 5.f);
    EXPECT_FLOAT_EQ(s.y, 5.f);  // y untouched
    EXPECT_FLOAT_EQ(s.z, 0.f);  // below the 0.001 threshold
}

TEST(Utils, TwoColourParticlesPickBetweenTheColours) {
    eng::Runtime rt;
    auto* ps = eng::GameObject::Create("smoke")->AddComponent<eng::ParticleSystem>();
    Utils::RandomFrom2Color({1, 0, 0, 1}, {0, 0, 1, 1}).applyTo(*ps);
    EXPECT_TRUE(ps->randomColor);
    EXPECT_EQ(ps->startColor, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(ps->startColor2, eng::Color(0, 0, 1, 1));
}

TEST(Utils, RandomPicksStayInRange) {
    bool seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        int r = Utils::nbRandom(3);
        ASSERT_TRUE(r >= 0 && r < 3);
        seen[r] = true;
        int s = Utils::nbRandomSens();
        ASSERT_TRUE(s == -1 || s == 1);
        int t = Utils::nbRandomSens3();
        ASSERT_TRUE(t >= -1 && t <= 1);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(Utils::nbRandom(0), 0);
}

TEST(Param2Point, BearingsAroundTheObserver) {
    Param2Point p;
    EXPECT_EQ(p.vDiff, eng::Vec3(0, 0, 0));
    const struct { eng::Vec3 target; float heading; float angleXZ; } cases[] = {
        {{0, 0, 10}, 0, 0},      // straight ahead
        {{10, 0, 0}, 0, 90},     // right
        {{-10, 0, 0}, 0, -90},   // left
        {{0, 0, -10}, 0, 180},   // behind
        {{10, 0, 0}, 90, 0},     // facing +x
        {{0, 0, 10}, 270, 90},
        {{-10, 0, 10}, 0, -45},
    };
    for (const auto& c : cases) {
        p.calculParam({0, 0, 0}, c.target, c.heading);
        EXPECT_NEAR(p.angleXZ, c.angleXZ, 1e-3f) << c.target.x << "," << c.target.z << " heading " << c.heading;
        EXPECT_NEAR(p.distanceXZ, glm::length(c.target), 1e-4f);
    }
    p.calculParam({1, 0, 1}, {1, 5, 1}, 30);  // straight above
    EXPECT_EQ(p.angleXZ, 0.f);
    EXPECT_EQ(p.angleXY, 0.f);
    EXPECT_FLOAT_EQ(p.maxDistance(), 5.f);
    p.calculParam({0, 0, 0}, {0, 10, 10}, 0);  // above and ahead: negative elevation
    EXPECT_NEAR(p.angleXY, -45.f, 1e-3f);
}

TEST(CosSinFast, TableLookupAtBucketStarts) {
    CosSinFast::InitTab();
    ASSERT_EQ(CosSinFast::mSin.size(), 1024u);
    EXPECT_EQ(CosSinFast::Sine(-1.5707964f), CosSinFast::mSin[768]);
    EXPECT_NEAR(CosSinFast::Sine(-1.5707964f), -1.f, 1e-5f);
    EXPECT_EQ(CosSinFast::Sine(6.2831855f), CosSinFast::mSin[0]);
    EXPECT_EQ(CosSinFast::Sine(6.2831855f), 0.f);
    EXPECT_EQ(CosSinFast::Cose(0.f), 1.f);
    // Values between buckets take the bucket start, and huge angles still index in range.
    EXPECT_EQ(CosSinFast::Sine(0.006f), CosSinFast::mSin[0]);
    for (float a : {-100.f, 100.f, 123.456f})
        EXPECT_NEAR(CosSinFast::Sine(a), std::sin(a), 0.02f) << a;
}
