// The command line as the game reads it: what each option takes, and the
// numbers it refuses (they would wrap, be NaN, or ask for gigabytes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "patrolcity");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return CommandLine::parse(int(argv.size()), argv.data());
}
}  // namespace

TEST(CommandLine, NumbersThatDoNotFitOrAreNotNumbersAreRefusedClearly) {
    struct { std::vector<std::string> args; const char* error; } cases[] = {
        {{"--frames", "99999999999"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--frames", ""}, "--frames needs a whole number"},
        {{"--dpi", "nan"}, "--dpi needs a number"},
        {{"--dpi", "inf"}, "--dpi needs a number"},
        {{"--dpi", "1e99"}, "--dpi needs a number"},
        {{"--dpi", "-3"}, "--dpi needs a number"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds between 0 and 1"},
        {{"--fixed-dt", "-nan"}, "--fixed-dt needs seconds between 0 and 1"},
        {{"--fixed-dt", "inf"}, "--fixed-dt needs seconds between 0 and 1"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds between 0 and 1"},
        {{"--fixed-dt", "2"}, "--fixed-dt needs seconds between 0 and 1"},
        {{"--screen", "99999999999x720"}, "--screen needs WxH"},
        {{"--screen", "1280x"}, "--screen needs WxH"},
        {{"--screen", "0x720"}, "--screen needs WxH"},
        {{"--screen", "1280x-720"}, "--screen needs WxH"},
        {{"--screen", "12"}, "--screen needs WxH"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = parse(c.args);
        EXPECT_NE(cl.error.find(c.error), std::string::npos) << c.args[0] << " " << c.args[1] << " -> '" << cl.error << "'";
    }
}

TEST(CommandLine, GoodValuesAreTakenAndScreenSidesAreCapped) {
    struct { std::vector<std::string> args; int frames, width, height; float dpi, fixedDt; } cases[] = {
        {{"--frames", "2147483647"}, 2147483647, 0, 0, 0.f, 0.f},
        {{"--frames", "0"}, 0, 0, 0, 0.f, 0.f},
        {{"--screen", "2340x1080", "--dpi", "400"}, -1, 2340, 1080, 400.f, 0.f},
        {{"--screen", "99999x99999"}, -1, CommandLine::kMaxScreenSide, CommandLine::kMaxScreenSide, 0.f, 0.f},
        {{"--screen", "100000x600"}, -1, CommandLine::kMaxScreenSide, 600, 0.f, 0.f},
        {{"--screen", "8192x8192"}, -1, 8192, 8192, 0.f, 0.f},
        {{"--fixed-dt", "0.0166", "--dpi", "96.5"}, -1, 0, 0, 96.5f, 0.0166f},
        {{"--fixed-dt", "1"}, -1, 0, 0, 0.f, 1.f},
    };
    for (const auto& c : cases) {
        const CommandLine cl = parse(c.args);
        const std::string shown = c.args[0] + " " + c.args[1];
        ASSERT_EQ(cl.error, "") << shown;
        EXPECT_EQ(cl.frames, c.frames) << shown;
        EXPECT_EQ(cl.screenWidth, c.width) << shown;
        EXPECT_EQ(cl.screenHeight, c.height) << shown;
        EXPECT_FLOAT_EQ(cl.dpi, c.dpi) << shown;
        EXPECT_FLOAT_EQ(cl.fixedFrameTime, c.fixedDt) << shown;
    }
}

TEST(CommandLine, VerboseAndFullscreenAreSwitchesOffByDefault) {
    struct { std::vector<std::string> args; bool verbose, fullscreen; } cases[] = {
        {{}, false, false},
        {{"--verbose"}, true, false},
        {{"--fullscreen"}, false, true},
        {{"--fullscreen", "--verbose", "--headless"}, true, true},
    };
    for (const auto& c : cases) {
        const CommandLine cl = parse(c.args);
        const std::string shown = c.args.empty() ? "no options" : c.args[0];
        ASSERT_EQ(cl.error, "") << shown;
        EXPECT_EQ(cl.verbose, c.verbose) << shown;
        EXPECT_EQ(cl.fullscreen, c.fullscreen) << shown;
    }
}
