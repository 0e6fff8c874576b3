// The control widgets, driven by synthesised touches through the real input path.
#include <cmath>
#include <limits>

#include "ControlsFixture.h"
#include "engine/core/Time.h"
#include "game/ui/GuiButton.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/ui/GuiPadHorizontale.h"
#include "game/ui/GuiPadVertical.h"
#include "game/ui/GuiSteerWheel.h"

using eng::Vec2;

namespace {

class ThrottlePad : public ControlsFixture {
protected:
    ThrottlePad() {
        // The zone spans y 50..250; its forward/reverse line (35 %) is y = 120,
        // a height the touch path carries exactly.
        pad = feedTo(widgetObject("LeftPad", {0, 50}, {200, 200})->AddComponent<GuiPadVertical>());
        pad->StartMe();
    }
    GuiPadVertical* pad;
};

TEST_F(ThrottlePad, UpperPartDrivesLowerPartReverses) {
    const struct { float y; float expected; } cases[] = {
        {249, 1}, {200, 1}, {120, 1}, {119.5f, -1}, {80, -1}, {51, -1},
    };
    for (const auto& c : cases) {
        const int id = inject.beginTouch({100, c.y});
        frame();
        EXPECT_EQ(pad->status, Config::touchDown) << c.y;
        EXPECT_EQ(pad->position.y, c.expected) << c.y;
        inject.endTouch(id, {100, c.y});
        frame();
        EXPECT_EQ(pad->status, Config::touchUp) << c.y;
        pad->ResetPad();
        frame();
    }
}

TEST_F(ThrottlePad, FingerSlidingOutKeepsControlUntilLifted) {
    const int id = inject.beginTouch({100, 150});
    frame();
    frame();
    EXPECT_EQ(pad->status, Config::touchMove);
    inject.moveTouch(id, {500, 30});  // far outside, below the line
    frame();
    EXPECT_EQ(pad->status, Config::touchMove);
    EXPECT_EQ(pad->position.y, -1);
    inject.endTouch(id, {500, 30});
    frame();
    EXPECT_EQ(pad->status, Config::touchUp);
}

TEST_F(ThrottlePad, SecondFingerTakesOverAndTheFirstNoLongerCounts) {
    const int first = inject.beginTouch({100, 150});
    frame();
    const int second = inject.beginTouch({100, 70});
    frame();
    EXPECT_EQ(pad->lastFingerId, second);
    EXPECT_EQ(pad->position.y, -1);
    inject.endTouch(first, {100, 150});
    frame();
    EXPECT_EQ(pad->status, Config::touchMove);
    EXPECT_EQ(pad->position.y, -1);
}

TEST_F(ThrottlePad, TouchesBeginningOutsideOrWhileInactiveAreIgnored) {
    inject.beginTouch({300, 150});
    frame();
    EXPECT_EQ(pad->status, Config::touchNone);
    EXPECT_EQ(pad->lastFingerId, -1);

    const int id = inject.beginTouch({100, 150});
    frame();
    pad->setActive(false);
    EXPECT_EQ(pad->status, Config::touchNone);
    EXPECT_EQ(pad->position.y, 0);
    inject.moveTouch(id, {100, 20});
    frame();
    EXPECT_EQ(pad->status, Config::touchNone);
}

class SteeringPad : public ControlsFixture {
protected:
    SteeringPad() {
        pad = widgetObject("RightPad", {600, 0}, {200, 200})->AddComponent<GuiPadHorizontale>();
        // As the touch source does: a lifted finger resets the pad.
        feeder->feed = [this](const eng::Touch& t) {
            pad->UpdateMe(t);
            if (pad->status == Config::touchUp) pad->ResetPad();
        };
        pad->StartMe();
    }
    GuiPadHorizontale* pad;
};

TEST_F(SteeringPad, RampsTowardFullLockAndJumpsToCentreWhenSwitchingSides) {
    const int id = inject.beginTouch({750, 100});
    frame();
    EXPECT_NEAR(pad->position.x, 0.044f, 1e-5f);  // 2.2 per second over one 20 ms frame
    frame(21);
    EXPECT_LT(pad->position.x, 1.f);
    frame();
    EXPECT_FLOAT_EQ(pad->position.x, 1.f);  // 23 frames, 0.46 s
    inject.moveTouch(id, {650, 100});
    frame();
    EXPECT_NEAR(pad->position.x, -0.044f, 1e-5f);
}

TEST_F(SteeringPad, ReleasedValueFallsBackAtEightPerSecond) {
    const int id = inject.beginTouch({750, 100});
    frame(24);
    ASSERT_FLOAT_EQ(pad->position.x, 1.f);
    inject.endTouch(id, {750, 100});
    frame();  // the release: status 5, reset
    EXPECT_EQ(pad->status, Config::touchNone);
    const float afterRelease = pad->position.x;
    EXPECT_GT(afterRelease, 0.8f);
    frame(int(std::ceil(afterRelease / (8.f * 0.02f))));
    EXPECT_EQ(pad->position.x, 0.f);
}

class SteeringWheel : public ControlsFixture {
protected:
    static constexpr Vec2 kCentre{620, 120};
    SteeringWheel() {
        wheel = widgetObject("SteerPad", {500, 0}, {240, 240})->AddComponent<GuiSteerWheel>();
        feeder->feed = [this](const eng::Touch& t) {
            wheel->UpdateMe(t);
            if (wheel->status == Config::touchUp) wheel->ResetPad();
        };
        frame();  // Awake
        wheel->StartMe();
    }
    // A point on a circle around the centre; 0° straight up, clockwise.
    static Vec2 around(float degrees, float radius = 100) {
        const float r = degrees * eng::kDeg2Rad;
        return kCentre + Vec2(std::sin(r), std::cos(r)) * radius;
    }
    GuiSteerWheel* wheel;
};

TEST_F(SteeringWheel, CirclingTurnsItClockwiseOrAnticlockwiseUpTo200Degrees) {
    const struct { const char* what; float direction; float upTo; float expectedAngle; } cases[] = {
        {"a quarter turn clockwise", 1, 90, 90},
        {"a quarter turn anticlockwise", -1, 90, -90},
        {"across the bottom, clockwise", 1, 250, 200},
        {"a full circle clockwise stops at the limit", 1, 360, 200},
        {"a full circle anticlockwise stops at the limit", -1, 360, -200},
    };
    for (const auto& c : cases) {
        wheel->wheelAngle = 0;
        // Start 5° off the top so no sample lies exactly on the vertical through the centre.
        const int id = inject.beginTouch(around(c.direction * 5));
        frame();
        for (float a = 15; a <= c.upTo + 5; a += 10) {
            inject.moveTouch(id, around(c.direction * a));
            frame();
        }
        EXPECT_NEAR(wheel->wheelAngle, c.expectedAngle, 0.01f) << c.what;
        EXPECT_NEAR(wheel->position, c.expectedAngle / 200.f, 1e-4f) << c.what;
        inject.endTouch(id, around(c.direction * (c.upTo + 5)));
        frame(20);
    }
}

TEST_F(SteeringWheel, DraggingNearTheCentreDoesNotTurnIt) {
    // The dead zone is 10 % of the zone's width: 24 px.
    const int id = inject.beginTouch(around(0, 20));
    frame();
    for (float a = 10; a <= 90; a += 10) {
        inject.moveTouch(id, around(a, 20));
        frame();
    }
    EXPECT_EQ(wheel->wheelAngle, 0.f);
}

TEST_F(SteeringWheel, LetGoItReadsZeroAtOnceAndSpinsBackIn250Milliseconds) {
    wheel->wheelAngle = 0;
    const int id = inject.beginTouch(around(0));
    frame();
    for (float a = 10; a <= 360; a += 10) {
        inject.moveTouch(id, around(a));
        frame();
    }
    ASSERT_NEAR(wheel->wheelAngle, 200.f, 0.01f);
    inject.endTouch(id, around(360));
    frame();
    EXPECT_EQ(wheel->position, 0.f);
    EXPECT_GT(wheel->wheelAngle, 150.f);
    frame(11);  // 12 frames: 0.24 s of spin-back in all
    EXPECT_GT(wheel->wheelAngle, 0.f);
    frame();
    EXPECT_EQ(wheel->wheelAngle, 0.f);
}

class LightsButton : public ControlsFixture {
protected:
    LightsButton() {
        button = widgetObject("BreakButton", {300, 0}, {100, 100})->AddComponent<GuiButton>();
        feeder->feed = [this](const eng::Touch& t) {
            button->UpdateMe(t);
            if (button->status == Config::touchDown) ++presses;
            if (button->status == Config::touchUp) button->ResetButton();
        };
        button->StartMe();
    }
    void tap(Vec2 at) {
        const int id = inject.beginTouch(at);
        frame();
        inject.endTouch(id, at);
        frame();
    }
    GuiButton* button;
    int presses = 0;
};

TEST_F(LightsButton, StartsFlushAgainstItsNeighbourAndSmaller) {
    auto* rt = button->GetComponent<eng::ui::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition.x, 240.f);
    EXPECT_EQ(rt->sizeDelta, Vec2(85, 85));
    EXPECT_EQ(button->touchZone, eng::Rect(240, 0, 85, 85));
}

TEST_F(LightsButton, AcceptsAtMostOnePressPerSecondOfGameTime) {
    const struct { const char* what; float timeScale; float gap; int expected; } cases[] = {
        {"taps 0.5 s apart", 1, 0.5f, 1},
        {"taps 1.2 s apart", 1, 1.2f, 2},
        {"1.2 s apart at half speed is 0.6 s of game time", 0.5f, 1.2f, 1},
        {"0.6 s apart at double speed is 1.2 s of game time", 2, 0.6f, 2},
    };
    for (const auto& c : cases) {
        presses = 0;
        button->lastTime = -std::numeric_limits<float>::infinity();
        eng::Time::setTimeScale(c.timeScale);
        tap({280, 40});  // the first tap is always taken
        frame(int(std::lround(c.gap / 0.02f)) - 2);
        tap({280, 40});
        EXPECT_EQ(presses, c.expected) << c.what;
        frame(100);
    }
    eng::Time::setTimeScale(1);
}

class MapAndCameraPads : public ControlsFixture {};

TEST_F(MapAndCameraPads, MapButtonTakesTouchesThatBeginInsideItsScreenRectangle) {
    auto* map = feedTo(eng::GameObject::Create("MapButton")->AddComponent<GuiButtonRect>());
    map->myRect = {686, 366, 114, 114};  // top-right square, origin bottom-left
    map->StartMe();
    inject.beginTouch({600, 400});
    frame();
    EXPECT_EQ(map->status, Config::touchNone);
    const int id = inject.beginTouch({750, 450});
    frame();
    EXPECT_EQ(map->status, Config::touchDown);
    inject.moveTouch(id, {100, 100});
    frame();
    EXPECT_EQ(map->status, Config::touchMove);
    inject.endTouch(id, {100, 100});
    frame();
    EXPECT_EQ(map->status, Config::touchUp);
}

TEST_F(MapAndCameraPads, CameraPadReportsRawOrNormalisedFingerPositions) {
    const struct { bool normalize; Vec2 finger; Vec2 expected; } cases[] = {
        {false, {400, 240}, {400, 240}},
        {false, {450, 300}, {450, 300}},
        {true, {400, 240}, {0, 0}},
        {true, {500, 290}, {0.5f, 0.5f}},
        {true, {300, 240}, {-0.5f, 0}},
    };
    // Centred pivot: the zone is (200, 140) .. (600, 340).
    auto* pad = feedTo(widgetObject("CenterPad", {400, 240}, {400, 200}, true)->AddComponent<GuiPad>());
    for (const auto& c : cases) {
        pad->Normalize = c.normalize;
        pad->StartMe();
        const int id = inject.beginTouch({400, 240});
        frame();
        inject.moveTouch(id, c.finger);
        frame();
        EXPECT_NEAR(pad->position.x, c.expected.x, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(pad->position.y, c.expected.y, 1e-4f) << c.finger.x << "," << c.finger.y;
        inject.endTouch(id, c.finger);
        frame();
        // A drag that leaves the zone still reports, clamped when normalised.
        EXPECT_EQ(pad->status, Config::touchUp);
        pad->ResetPad();
    }
}

}  // namespace
