// The blinking mission marker's timing and arming.
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "engine/scene/Runtime.h"
#include "game/ui/Clignote.h"

using eng::Color;

namespace {
const Color kWarn(1.f, 0.f, 0.f, 1.f);

class ClignoteTest : public ::testing::Test {
protected:
    ClignoteTest() {
        eng::GameObject* g = eng::GameObject::Create("marker");
        renderer = g->AddComponent<eng::MeshRenderer>();
        renderer->setSharedMaterial(eng::Material::create());
        marker = g->AddComponent<Clignote>();
        marker->colorWarn = kWarn;
        marker->allRenderer = renderer;
    }
    Color shown() { return renderer->material()->color; }
    // Frames of 20 ms; the colour after each, for a run of `seconds`.
    void run(float seconds) { rt.runFrames(int(seconds / 0.02f + 0.5f), 0.02f); }

    eng::Runtime rt;
    eng::MeshRenderer* renderer;
    Clignote* marker;
};
}  // namespace

TEST_F(ClignoteTest, WarningColourForOneSecondThenWhiteForPointSix) {
    rt.step(0.02f);  // first frame: the first step paints the warning colour
    EXPECT_EQ(shown(), kWarn);
    run(0.96f);
    EXPECT_EQ(shown(), kWarn);
    run(0.06f);
    EXPECT_EQ(shown(), Color::white());
    run(0.5f);
    EXPECT_EQ(shown(), Color::white());
    run(0.12f);
    EXPECT_EQ(shown(), kWarn);
}

TEST_F(ClignoteTest, ArmingTwiceLeavesOnePendingStep) {
    rt.step(0.02f);
    marker->setWarning(true);
    marker->setWarning(true);
    // Two pending steps would flip the colour twice per period and drift apart;
    // one keeps the 1 s / 0.6 s rhythm.
    int flips = 0;
    Color last = shown();
    for (int i = 0; i < 150; ++i) {  // 3 s: flips at 1.0, 1.6 and 2.6 s
        rt.step(0.02f);
        if (!(shown() == last)) ++flips;
        last = shown();
    }
    EXPECT_EQ(flips, 3);
}

TEST_F(ClignoteTest, DisarmTurnsWhiteAtOnceAndStays) {
    rt.step(0.02f);
    run(0.4f);
    ASSERT_EQ(shown(), kWarn);
    marker->setWarning(false);
    EXPECT_EQ(shown(), Color::white());
    EXPECT_FALSE(marker->isWarning);
    run(5.f);
    EXPECT_EQ(shown(), Color::white());
    // Re-arming starts again from the warning colour.
    marker->setWarning(true);
    EXPECT_EQ(shown(), kWarn);
    run(0.9f);
    EXPECT_EQ(shown(), kWarn);
}

TEST_F(ClignoteTest, PausedTimeHoldsTheBlink) {
    rt.step(0.02f);
    eng::Time::setTimeScale(0);
    run(10.f);
    EXPECT_EQ(shown(), kWarn);
    eng::Time::setTimeScale(1);
}
