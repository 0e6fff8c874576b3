// The first-visit time as the profile keeps it: written and read the same
// way whatever the locale, and never a value that locks for ever or shows NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

#include "game/garage/GarageClock.h"

namespace {

TEST(GarageClock, ParsesOnlyOnePlainFiniteNumber) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"446947200", true, 446947200},   {"446947200.25", true, 446947200.25}, {"0", true, 0},
        {"-5", true, -5},                 {"1e3", true, 1000},                  {"", false, 0},
        {"abc", false, 0},                {"12abc", false, 0},                  {" 12", false, 0},
        {"12 ", false, 0},                {"1,5", false, 0},                    {"nan", false, 0},
        {"NaN", false, 0},                {"inf", false, 0},                    {"-inf", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        const auto v = garage::parseSeconds(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

// A numeric format that writes a decimal comma, as some users' locales do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(GarageClock, FormatsAndReadsBackWhateverTheLocale) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    for (double v : {446947200.0, 446947200.125, 0.5, 1e-3, 12345678.9}) {
        const std::string text = garage::formatSeconds(v);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        ASSERT_TRUE(garage::parseSeconds(text)) << text;
        EXPECT_EQ(*garage::parseSeconds(text), v) << text;
    }
    std::locale::global(before);
}

TEST(GarageClock, FirstVisitTimeToCountFrom) {
    const double now = 446947200;
    struct Case {
        const char* stored;
        double from;
        bool store;
    };
    const Case cases[] = {
        {"0", now, true},                  // never visited
        {"", now, true},                   // unreadable
        {"garbage", now, true},
        {"nan", now, true},                // would show "NaNh"
        {"inf", now, true},                // would lock for ever
        {"-100", now, true},
        {"446900000", 446900000, false},   // an earlier visit: kept
        {"446947200", now, false},
        {"447000000", now, false},         // in the future (clock set back since): now, stored value kept
    };
    for (const Case& c : cases) {
        const garage::FirstVisit f = garage::firstVisitFrom(c.stored, now);
        EXPECT_EQ(f.seconds, c.from) << c.stored;
        EXPECT_EQ(f.store, c.store) << c.stored;
    }
}

TEST(GarageClock, TheWallClockCountsFrom2010AndCanBeReplaced) {
    // Some time after 2024 and before 2100, in seconds since 2010.
    const double t = garage::secondsSince2010();
    EXPECT_GT(t, 14.0 * 365 * 86400);
    EXPECT_LT(t, 90.0 * 365 * 86400);
    garage::setClockForTests([] { return 42.0; });
    EXPECT_EQ(garage::secondsSince2010(), 42.0);
    garage::setClockForTests({});
    EXPECT_GT(garage::secondsSince2010(), 14.0 * 365 * 86400);
}

}  // namespace
