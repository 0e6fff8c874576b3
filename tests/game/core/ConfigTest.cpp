// Process-start values of the global game state.
#include <gtest/gtest.h>

#include "game/core/Config.h"

TEST(Config, ProcessStartValues) {
    Config::ResetToInitialValues();
    EXPECT_FALSE(Config::DEBUG);
    EXPECT_EQ(Config::COINS, 0);
    EXPECT_EQ(Config::RANK, -1);
    EXPECT_EQ(Config::CAR, 0);  // the profile default (1) arrives with start-up
    EXPECT_EQ(Config::COLORSMOKE, eng::Color(0, 0, 0, 0));
    EXPECT_FALSE(Config::MODE_DRIFT);
    EXPECT_TRUE(Config::checkLowFps);
    EXPECT_FALSE(Config::isInitailzed);
    EXPECT_FLOAT_EQ(Config::FictifWidth, 800.f);
    EXPECT_FLOAT_EQ(Config::FictifHeight, 480.f);
    EXPECT_FLOAT_EQ(Config::HeightRealRatio, 480.f);
    EXPECT_FLOAT_EQ(Config::TwoPi, 6.2831855f);
    EXPECT_FLOAT_EQ(Config::SpeedAdjust, 4.f);
    EXPECT_EQ(Config::PubHz, 2);
    EXPECT_EQ(Config::Step, 0);
    EXPECT_EQ(Config::MissionStep, 0);
    EXPECT_EQ(Config::ForceRotationCopter, eng::Quat(1, 0, 0, 0));
    EXPECT_FALSE(Config::BundleID.empty());
}

TEST(Config, CodesAndProfileNames) {
    EXPECT_EQ(Config::stepPauseLowFps, 33);
    EXPECT_EQ(Config::stepShowMissions, 11);
    EXPECT_EQ(static_cast<int>(Config::MissionType::ReachSpeed), 4);
    EXPECT_EQ(static_cast<int>(Config::ArrestStatusType::Run), 2);
    const struct { Config::ProfileType p; const char* name; } names[] = {
        {Config::ProfileType::Calm, "冷静"},   {Config::ProfileType::Quiet, "安静"},   {Config::ProfileType::Novice, "新手"},
        {Config::ProfileType::Excited, "兴奋"}, {Config::ProfileType::Normal, "正常"},  {Config::ProfileType::Drunk, "醉酒"},
        {Config::ProfileType::Violent, "暴力"}, {Config::ProfileType::Armed, "武装"},   {Config::ProfileType::Agressive, "好斗"},
    };
    for (const auto& n : names) EXPECT_STREQ(Config::ProfileTypeName(n.p), n.name);
    EXPECT_STREQ(Config::ProfileTypeName(9), "");
    EXPECT_STREQ(Config::ProfileTypeName(-1), "");
}
