// Rich-text markup as the game's strings use it.
#include <gtest/gtest.h>

#include "engine/ui/text/RichText.h"

using namespace eng;

namespace {
const Color kBase{0.1f, 0.2f, 0.3f, 1};
const Color kLime{0, 1, 0, 1};
const Color kOrange{1, 165.f / 255.f, 0, 1};
}  // namespace

TEST(RichText, SplitsRunsByColourAndSize) {
    auto runs = parseRichText("奖励 : <color=lime>800</color>", kBase, 14);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "奖励 : ");
    EXPECT_EQ(runs[0].color, kBase);
    EXPECT_EQ(runs[1].text, "800");
    EXPECT_EQ(runs[1].color, kLime);

    runs = parseRichText("接受 <size=20>(17)</size>", kBase, 14);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size, 14);
    EXPECT_EQ(runs[1].text, "(17)");
    EXPECT_EQ(runs[1].size, 20);
}

TEST(RichText, NestedTagsRestoreTheOuterState) {
    auto runs = parseRichText("a<color=orange>b<color=#102030>c</color>d</color>e", kBase, 10);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].color, kOrange);
    EXPECT_NEAR(runs[2].color.r, 16 / 255.f, 1e-6);
    EXPECT_NEAR(runs[2].color.b, 48 / 255.f, 1e-6);
    EXPECT_EQ(runs[3].color, kOrange);
    EXPECT_EQ(runs[4].color, kBase);
}

TEST(RichText, UnknownOrUnbalancedTagsStayVisible) {
    const struct {
        const char* markup;
        const char* shown;
    } cases[] = {
        {"<color=nosuch>x</color>", "<color=nosuch>x</color>"},
        {"x</color>", "x</color>"},
        {"a < b", "a < b"},
        {"<size=-3>x", "<size=-3>x"},
        {"<b>bold</b> <i>it</i>", "bold it"},
        {"<color=#ff000080>half</color>", "half"},
        {"<color=#ff00>bad</color>", "<color=#ff00>bad</color>"},
        {"open <color=red>never closed", "open never closed"},
    };
    for (const auto& c : cases) EXPECT_EQ(stripRichText(c.markup), c.shown) << c.markup;
}

TEST(RichText, ColourNames) {
    Color c;
    ASSERT_TRUE(parseColorName("#FFA500", c));
    EXPECT_EQ(c, kOrange);
    ASSERT_TRUE(parseColorName("#00ff0080", c));
    EXPECT_NEAR(c.a, 128 / 255.f, 1e-6);
    EXPECT_FALSE(parseColorName("#GG0000", c));
    EXPECT_FALSE(parseColorName("", c));
}
