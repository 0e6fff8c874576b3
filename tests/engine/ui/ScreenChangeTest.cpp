// The screen's change notification that layout follows, and a canvas that
// keeps a whole reference screen in view through resizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Screen.h"
#include "engine/ui/retained/Canvas.h"

using namespace eng;
using uitest::UiFixture;

TEST(ScreenChange, SubscribersHearEachChangeInTheOrderTheySubscribed) {
    Screen::set(800, 480, 96);
    std::vector<std::string> heard;
    Screen::Subscription first = Screen::onChange([&] { heard.push_back("first " + std::to_string(Screen::width())); });
    Screen::Subscription second = Screen::onChange([&] { heard.push_back("second " + std::to_string(Screen::width())); });

    Screen::set(800, 480, 96);  // the same size is no change
    EXPECT_TRUE(heard.empty());
    Screen::set(1280, 720, 96);
    Screen::set(1280, 720, 160);  // a new density is a change too
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1280", "second 1280", "first 1280", "second 1280"}));

    heard.clear();
    {
        Screen::Subscription moved = std::move(first);
        EXPECT_FALSE(first.active());
        EXPECT_TRUE(moved.active());
    }  // a subscription ends with its holder
    Screen::set(800, 480, 96);
    EXPECT_EQ(heard, (std::vector<std::string>{"second 800"}));
}

// A subscriber that ends another one (or itself) while it runs: the ended one
// is not called any more, the others are, and one added meanwhile waits for the next change.
TEST(ScreenChange, SubscribersMayComeAndGoWhileTheyRun) {
    Screen::set(800, 480, 96);
    int calledB = 0, calledC = 0;
    Screen::Subscription b, c;
    Screen::Subscription a = Screen::onChange([&] {
        b.reset();
        a.reset();
        c = Screen::onChange([&] { ++calledC; });
    });
    b = Screen::onChange([&] { ++calledB; });
    Screen::set(1024, 600, 96);
    EXPECT_EQ(calledB, 0);
    EXPECT_EQ(calledC, 0);
    Screen::set(800, 480, 96);
    EXPECT_EQ(calledC, 1);
    EXPECT_FALSE(a.active());
}

class FitCanvas : public UiFixture {};

TEST_F(FitCanvas, TheWholeReferenceFitsOnEveryScreenShape) {
    const struct { int w, h; float scale; } cases[] = {
        {800, 480, 1}, {1920, 1080, 2.25f}, {2340, 1080, 2.25f}, {800, 600, 1}, {1000, 1000, 1.25f}, {2560, 1440, 3},
    };
    GameObject* root = canvas(1);
    auto* c = root->GetComponent<ui::Canvas>();
    c->referenceResolution = {800, 480};
    c->fitReference = true;
    for (const auto& k : cases) {
        Screen::set(k.w, k.h, 96);  // the same canvas follows every resize
        EXPECT_NEAR(c->effectiveScaleFactor(), k.scale, 1e-4f) << k.w << "x" << k.h;
        EXPECT_GE(c->size().x + 1e-3f, 800.f) << k.w << "x" << k.h;
        EXPECT_GE(c->size().y + 1e-3f, 480.f) << k.w << "x" << k.h;
    }
}
