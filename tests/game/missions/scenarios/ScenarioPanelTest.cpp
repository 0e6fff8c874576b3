// The shared pieces of the mission panels: the countdown's text and its
// last-seconds flash, the short readouts, the needle's turn the short way
// round, and the needle picture drawn turned.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/OverlayWriter.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/missions/scenarios/ScenarioPanel.h"

namespace {

bool sameColour(const eng::Color& a, const eng::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(ScenarioPanel, CountdownTextAndColour) {
    const eng::Color white = eng::Color::white(), red = scenario::kCountdownRed;
    struct Row {
        float t;
        bool forceWhite;
        const char* text;
        eng::Color colour;
    } rows[] = {
        {95.f, false, "01:35", white},
        {15.5f, false, "00:15", white},   // above 15 s: never red
        {15.f, false, "00:15", white},    // round(22.5) = 23, odd
        {14.4f, false, "00:14", red},     // round(21.6) = 22, even
        {14.f, false, "00:14", white},    // 21, odd
        {2.f, false, "00:02", white},     // 3
        {1.4f, false, "00:01", red},      // round(2.1) = 2
        {14.4f, true, "00:14", white},    // the first showing is white whatever the time
        {-0.3f, false, "00:00", red},     // past zero the clock shows zero, not a negative time
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t);
        const scenario::CountdownLook look = scenario::countdownLook(r.t, r.forceWhite);
        EXPECT_EQ(look.text, r.text);
        EXPECT_TRUE(sameColour(look.color, r.colour));
    }
}

TEST(ScenarioPanel, ReadoutsRoundToWholeNumbersWithoutMinusZero) {
    struct Row {
        float v;
        const char* metres;
        const char* speed;
    } rows[] = {
        {50.f, "50m", "50 km/h"},
        {90.f / 1.8f, "50m", "50 km/h"},
        {249.5f, "250m", "250 km/h"},
        {-0.4f, "0m", "0 km/h"},
        {-12.6f, "-13m", "-13 km/h"},
        {NAN, "0m", "0 km/h"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.v);
        EXPECT_EQ(scenario::metresText(r.v), r.metres);
        EXPECT_EQ(scenario::speedText(r.v), r.speed);
    }
}

TEST(ScenarioPanel, TheNeedleTurnsTheShortWayRound) {
    struct Row {
        float from, to, dt, expected;
    } rows[] = {
        {0.f, 90.f, 1.f / 6.f, 45.f},       // half the way at 3 x dt = 0.5
        {170.f, -170.f, 1.f / 6.f, 180.f},  // through 180, not back through 0
        {-170.f, 170.f, 1.f / 6.f, -180.f},
        {10.f, -30.f, 1.f, -30.f},          // a long frame lands on the target, never past it
        {20.f, 20.f, 0.016f, 20.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " -> " + std::to_string(r.to));
        EXPECT_NEAR(scenario::turnNeedle(r.from, r.to, r.dt), r.expected, 1e-3f);
    }
}

TEST(RadarNeedle, DrawsItsPictureTurnedAboutItsPivot) {
    eng::Runtime rt;
    eng::GameObject* g = eng::GameObject::Create("Needle");
    auto* rect = g->AddComponent<eng::ui::RectTransform>();
    auto* needle = g->AddComponent<RadarNeedle>();
    // A needle 10 wide and 40 tall, centred at (100, 100) on screen; tip at the top.
    const eng::Rect screen{95, 80, 10, 40};
    struct Row {
        float degrees;
        eng::Vec2 tipLeft;  // where the picture's top-left corner lands
    } rows[] = {
        {0.f, {95, 80}},
        {90.f, {80, 105}},     // anticlockwise: the tip points left
        {-90.f, {120, 95}},    // clockwise: the tip points right
        {180.f, {105, 120}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.degrees);
        scenario::setNeedle(rect, r.degrees);
        EXPECT_NEAR(eng::deltaAngle(needle->angle(), r.degrees), 0.f, 1e-3f);
        eng::DrawList2D list;
        eng::OverlayWriter writer(list);
        eng::ui::DrawContext ctx{writer, 1.f, 1.f};
        needle->draw(ctx, screen);
        ASSERT_EQ(list.vertices.size(), 4u);
        EXPECT_NEAR(list.vertices[0].pos.x, r.tipLeft.x, 1e-3f);
        EXPECT_NEAR(list.vertices[0].pos.y, r.tipLeft.y, 1e-3f);
        // Turning never stretches it: opposite corners stay a diagonal apart.
        const eng::Vec2 d = list.vertices[2].pos - list.vertices[0].pos;
        EXPECT_NEAR(std::hypot(d.x, d.y), std::hypot(10.f, 40.f), 1e-3f);
    }
}

}  // namespace
