// Line breaking, alignment and measuring. The box font has fixed advances
// (Latin 0.6 em, CJK 1 em, space 0.3 em), so the expected breaks are exact.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/text/TextLayout.h"

using namespace eng;

namespace {

TextFormat boxFormat(bool wrap, TextAnchor align = TextAnchor::UpperLeft) {
    static auto font = Font::boxFont();
    TextFormat f;
    f.font = font;
    f.fontSize = 10;  // Latin 6 px, CJK 10 px, space 3 px
    f.wordWrap = wrap;
    f.alignment = align;
    return f;
}

// Number of drawn glyphs on each line, top to bottom.
std::vector<int> glyphsPerLine(const TextLayout& layout) {
    std::map<float, int> rows;
    for (const GlyphQuad& q : layout.quads) ++rows[q.box.y];
    std::vector<int> out;
    for (auto& [y, n] : rows) out.push_back(n);
    return out;
}

}  // namespace

TEST(TextLayout, WrapsLatinAtSpacesAndCjkAnywhere) {
    const struct {
        const char* text;
        float width;
        std::vector<int> lines;
    } cases[] = {
        {"aaa bbb ccc", 45, {6, 3}},
        {"aaa bbb ccc", 1000, {9}},
        {"您没有足够的金币", 35, {3, 3, 2}},
        {"abcdefghij", 30, {5, 5}},               // a word wider than the box breaks inside
        {"您没有，好", 30, {2, 3}},                // the comma may not start a line: it takes 有 along
        {"go 数据分析", 40, {4, 2}},               // Latin and CJK share a line, CJK breaks inside
        {"数据ab", 25, {2, 2}},                    // CJK to Latin boundary is a break opportunity
        {"line one\nline two", 1000, {7, 7}},
        {"a\n\nb", 1000, {1, 1}},                  // the empty line still takes height (checked below)
    };
    for (const auto& c : cases) {
        TextLayout layout = layoutText(c.text, boxFormat(true), {c.width, 500});
        EXPECT_EQ(glyphsPerLine(layout), c.lines) << c.text << " in " << c.width;
        for (const GlyphQuad& q : layout.quads)
            if (c.width < 1000) {
                EXPECT_LE(q.box.xMax(), c.width) << c.text;
            }
    }
    EXPECT_EQ(layoutText("a\n\nb", boxFormat(true), {100, 100}).lineCount, 3);
    EXPECT_FLOAT_EQ(layoutText("a\n\nb", boxFormat(true), {100, 100}).size.y, 30);
}

TEST(TextLayout, WithoutWrappingOnlyLineBreaksSplit) {
    TextLayout layout = layoutText("aaa bbb ccc", boxFormat(false), {20, 100});
    EXPECT_EQ(glyphsPerLine(layout), std::vector<int>{9});
}

TEST(TextLayout, AlignsInsideTheBox) {
    // "ab" is 12 px wide and one 10 px line.
    const struct {
        TextAnchor anchor;
        float x, top;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 44, 0},  {TextAnchor::UpperRight, 88, 0},
        {TextAnchor::MiddleLeft, 0, 20},   {TextAnchor::MiddleCenter, 44, 20}, {TextAnchor::LowerRight, 88, 40},
    };
    for (const auto& c : cases) {
        TextLayout layout = layoutText("ab", boxFormat(false, c.anchor), {100, 50});
        ASSERT_EQ(layout.quads.size(), 2u);
        EXPECT_FLOAT_EQ(layout.offset.x, c.x) << int(c.anchor);
        EXPECT_FLOAT_EQ(layout.offset.y, c.top) << int(c.anchor);
        EXPECT_FLOAT_EQ(layout.quads[0].box.x, c.x + 1) << int(c.anchor);  // box glyphs sit 1 px right of the pen
    }
}

TEST(TextLayout, TrailingSpacesDoNotShiftRightAlignedText) {
    TextLayout plain = layoutText("ab", boxFormat(false, TextAnchor::UpperRight), {100, 20});
    TextLayout spaced = layoutText("ab   ", boxFormat(false, TextAnchor::UpperRight), {100, 20});
    EXPECT_FLOAT_EQ(plain.quads[0].box.x, spaced.quads[0].box.x);
}

TEST(TextLayout, MeasureMatchesLayout) {
    for (const char* text : {"奖励 : <color=lime>800</color>", "aaa bbb ccc", "接受 <size=20>(17)</size>", ""}) {
        TextFormat f = boxFormat(true);
        Vec2 measured = measureText(text, f, 45);
        TextLayout layout = layoutText(text, f, {45, 500});
        EXPECT_EQ(measured, layout.size) << text;
    }
    EXPECT_FLOAT_EQ(measureText("ab", boxFormat(false)).x, 12);
    EXPECT_FLOAT_EQ(measureText("您没", boxFormat(false)).x, 20);
}

TEST(TextLayout, SizeTagsAndPixelScaleChangeGlyphSize) {
    TextFormat f = boxFormat(false);
    TextLayout layout = layoutText("a<size=20>a</size>", f, {200, 50});
    ASSERT_EQ(layout.quads.size(), 2u);
    EXPECT_GT(layout.quads[1].box.height, layout.quads[0].box.height * 1.5f);
    EXPECT_FLOAT_EQ(layout.size.y, 20);  // the taller character sets the line height
    f.pixelScale = 2;
    EXPECT_FLOAT_EQ(measureText("ab", f).x, 24);
}

TEST(TextLayout, RichTextColoursTheGlyphs) {
    TextFormat f = boxFormat(false);
    f.color = Color::white();
    TextLayout layout = layoutText("a<color=#ff0000>b</color>", f, {200, 50});
    ASSERT_EQ(layout.quads.size(), 2u);
    EXPECT_EQ(layout.quads[0].color, Color::white());
    EXPECT_EQ(layout.quads[1].color, Color::red());
    f.richText = false;
    EXPECT_EQ(layoutText("a<color=#ff0000>b</color>", f, {400, 50}).quads.size(), 25u);
}
