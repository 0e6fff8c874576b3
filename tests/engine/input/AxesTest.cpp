#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using eng::Input;
using eng::Key;

namespace {

struct Step {
    std::vector<Key> press, release;
    int frames;
    float horizontal, vertical;
};
struct AxisCase {
    const char* name;
    std::vector<Step> steps;
};

class AxisRamp : public InputFixture, public ::testing::WithParamInterface<AxisCase> {};

// 20 ms frames: the ramp moves 3/s * 0.02 s = 0.06 a frame.
const AxisCase kAxisCases[] = {
    {"first frame of a press", {{{Key::RightArrow}, {}, 1, 0.06f, 0}}},
    {"held until full", {{{Key::RightArrow}, {}, 10, 0.6f, 0}, {{}, {}, 7, 1, 0}, {{}, {}, 5, 1, 0}}},
    {"letter keys", {{{Key::A, Key::W}, {}, 2, -0.12f, 0.12f}}},
    {"falls back when released", {{{Key::D}, {}, 20, 1, 0}, {{}, {Key::D}, 1, 0.94f, 0}, {{}, {}, 16, 0, 0}}},
    {"reversing snaps through zero", {{{Key::RightArrow}, {}, 20, 1, 0}, {{Key::LeftArrow}, {Key::RightArrow}, 1, -0.06f, 0}}},
    {"both directions cancel", {{{Key::RightArrow}, {}, 5, 0.3f, 0}, {{Key::LeftArrow}, {}, 1, 0.24f, 0}}},
    {"vertical down", {{{Key::S}, {}, 3, 0, -0.18f}, {{}, {Key::S}, 3, 0, 0}}},
};

TEST_P(AxisRamp, FollowsKeys) {
    for (const Step& s : GetParam().steps) {
        for (Key k : s.press) inject.pressKey(k);
        for (Key k : s.release) inject.releaseKey(k);
        frame(s.frames);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.horizontal, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), s.vertical, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Keyboard, AxisRamp, ::testing::ValuesIn(kAxisCases),
                         [](const auto& p) {
                             std::string n = p.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(InputFixture, RawAxisJumpsAtOnce) {
    inject.pressKey(Key::LeftArrow);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
    inject.releaseKey(Key::LeftArrow);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
    EXPECT_GT(Input::GetAxis("Horizontal"), -1.f + 0.07f);
}

TEST_F(InputFixture, AxesRampInRealTimeWhileGameTimeIsStopped) {
    // A paused game (time scale 0) must still answer menu keys smoothly.
    eng::Time::setTimeScale(0);
    inject.pressKey(Key::UpArrow);
    frame(5);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-4f);
    eng::Time::setTimeScale(1);
}

TEST_F(InputFixture, GamepadStickAndPedalsDriveTheSameAxes) {
    struct Case {
        eng::GamepadAxis axis;
        float value;
        const char* name;
        float expected;
    };
    const Case cases[] = {
        {eng::GamepadAxis::LeftX, 0.1f, "Horizontal", 0},        // inside the dead zone
        {eng::GamepadAxis::LeftX, 1.f, "Horizontal", 1},
        {eng::GamepadAxis::LeftX, -1.f, "Horizontal", -1},
        {eng::GamepadAxis::LeftY, -1.f, "Vertical", 1},          // stick pushed up drives forward
        {eng::GamepadAxis::TriggerLeft, 1.f, "Vertical", -1},    // left trigger reverses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        inject.padAxis(7, c.axis, c.value);
        frame();
        EXPECT_NEAR(Input::GetAxis(c.name), c.expected, 1e-3f);
        inject.padAxis(7, c.axis, 0);
        frame();
    }
}

TEST_F(InputFixture, StrongerOfKeyboardAndPadWins) {
    inject.padAxis(1, eng::GamepadAxis::LeftX, 0.6f);
    inject.pressKey(Key::LeftArrow);
    frame();
    // The stick, rescaled past its dead zone: (0.6 - 0.19) / 0.81.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5062f, 1e-3f);
    frame(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    inject.removePad(1);
    inject.releaseKey(Key::LeftArrow);
    frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.94f, 1e-4f);
}

TEST_F(InputFixture, UnknownAxisIsReportedOnceAndReadsZero) {
    eng::LogCapture log;
    inject.pressKey(Key::RightArrow);
    frame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Input::GetAxis("Horizonal"), 0.f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(log.count("Horizonal"), 1);
    EXPECT_EQ(log.count("Jump"), 1);
}

}  // namespace
