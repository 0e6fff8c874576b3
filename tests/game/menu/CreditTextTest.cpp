// The credits are sized from the virtual screen and every line stays on a
// screen of any shape the game supports.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/StartUp.h"
#include "game/menu/CreditText.h"

namespace {

// Each screen shape gets a full reset and a new runtime, so a size left from the last shape cannot
// satisfy the next.
TEST(CreditText, SizesItsLinesFromTheVirtualScreenAndKeepsThemOnIt) {
    const struct {
        int width, height;
    } screens[] = {{800, 480}, {1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {480, 320}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Config::ResetToInitialValues();
        // Has to run before the component exists: the expected sizes below are computed from the
        // Config::WidthRatio that this call leaves behind.
        StartUp::ClassifyScreen(s.width, s.height, 160);
        eng::Runtime rt;
        CreditText* credits = nullptr;
        {
            eng::Runtime::Batch batch;
            credits = eng::GameObject::Create("Credits")->AddComponent<CreditText>();
        }
        rt.runFrames(1);
        EXPECT_EQ(credits->sizeTitre, int(std::lround(Config::WidthRatio * 30.f)));
        EXPECT_EQ(credits->sizeText, int(std::lround(Config::WidthRatio * 20.f)));
        const auto lines = credits->lines();
        // Stops the test when the count differs, since the loop below would pass without checking
        // anything on an empty list.
        ASSERT_EQ(lines.size(), 8u);
        for (const CreditText::Line& line : lines) {
            const eng::Rect r = credits->lineRect(line.slot, float(s.width), float(s.height));
            EXPECT_GE(r.y, 0.f) << line.text;
            EXPECT_LE(r.yMax(), float(s.height)) << line.text;
            EXPECT_EQ(r.width, float(s.width));
        }
    }
    Config::ResetToInitialValues();
}

TEST(CreditText, RoundsTheFontSizesToTheNearestPixel) {
    Config::ResetToInitialValues();
    // 2.25 * 30 is exactly 67.5, which lround takes away from zero to 68 where a plain cast to int
    // would give 67. 2.25 * 20 is exactly 45, so the second size shows that whole values stay put.
    Config::WidthRatio = 2.25f;  // 67.5 and 45
    eng::Runtime rt;
    CreditText* credits = nullptr;
    {
        eng::Runtime::Batch batch;
        credits = eng::GameObject::Create("Credits")->AddComponent<CreditText>();
    }
    rt.runFrames(1);
    EXPECT_EQ(credits->sizeTitre, 68);
    EXPECT_EQ(credits->sizeText, 45);
    Config::ResetToInitialValues();
}

}  // namespace
