// Every on-screen string of the game renders from the CJK font with real
// glyphs: each visible character is in the font and leaves coverage in the
// atlas at the sizes the HUD uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

using namespace eng;

namespace {

const std::vector<std::string> kGameStrings = {
    "您没有足够的金币", "数据分析...", "奖励 : <color=lime>800</color>", "接受 <size=20>(17)</size>",
    "(奖金 : ", "\n介绍 : ", "下一个排名 <color=orange>1200</color>", "不要掉进水里 !", "中止任务",
    "你太<color=orange>慢</color>了...", "你已被超越...", "你没有达到 ", "剩余时间 : <color=orange>01:30</color>",
    "加载中...", "原因 : ", "发现奖金 :", "发现金币 : ", "喷漆", "已解锁尾气色 !", "干的不错 !", "总距离 : 12.5 km",
    "您触碰到了圆锥体", "控制 : 按钮", "控制： 陀螺仪", "控制：滚轮", "最大速度 : 240 km/h", "汽车未上锁 !", "油漆",
    "燃料", "您发现您发现 $", "质量：低", "质量：正常", "质量：高", "贴花", "轮胎解锁 !", "达到 240 km/h", "重新开始", "90 km/h",
};

// Sum of alpha inside a glyph's atlas rectangle.
long coverage(Font& font, const GlyphQuad& q) {
    const Image& page = font.atlas().page(q.page)->image();
    const int x0 = int(q.uv.x * GlyphAtlas::kPageSize + 0.5f), y0 = int(q.uv.y * GlyphAtlas::kPageSize + 0.5f);
    long sum = 0;
    for (int y = y0; y < y0 + int(q.box.height); ++y)
        for (int x = x0; x < x0 + int(q.box.width); ++x) sum += page.at(x, y)[0];
    return sum;
}

bool visible(char32_t cp) { return cp != ' ' && cp != '\n'; }

}  // namespace

TEST(Glyphs, TheDefaultFontIsTheCjkFont) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->isBoxFallback()) << "install fonts-wqy-microhei";
}

TEST(Glyphs, EveryGameStringRendersWithInkedGlyphsAtHudSizes) {
    auto font = Font::defaultFont();
    ASSERT_FALSE(font->isBoxFallback());
    for (int size : {10, 14, 16, 20, 26, 38}) {
        for (const std::string& s : kGameStrings) {
            std::u32string shown = utf8::decode(stripRichText(s));
            for (char32_t cp : shown)
                if (visible(cp)) {
                    EXPECT_TRUE(font->hasCharacter(cp)) << "missing U+" << std::hex << unsigned(cp);
                }
            TextFormat f;
            f.font = font;
            f.fontSize = float(size);
            TextLayout layout = layoutText(s, f, {2000, 200});
            std::size_t expected = 0;
            for (char32_t cp : shown) expected += visible(cp) ? 1 : 0;
            ASSERT_EQ(layout.quads.size(), expected) << s << " at " << size;
            std::size_t k = 0;
            for (char32_t cp : shown) {
                if (!visible(cp)) continue;
                const GlyphQuad& q = layout.quads[k++];
                EXPECT_GT(q.box.width, 0);
                // Punctuation may be a pixel or two; an ideograph has strokes across its em.
                const long minimum = (cp >= 0x4E00 && cp <= 0x9FFF) ? 255L * size / 2 : 1;
                EXPECT_GE(coverage(*font, q), minimum) << s << " at " << size;
            }
        }
    }
}

TEST(Glyphs, DistinctCharactersGetDistinctBitmapsAndRepeatsShareOne) {
    auto font = Font::defaultFont();
    const Glyph& one = font->glyph(U'一', 20);
    const Glyph& gold = font->glyph(U'金', 20);
    EXPECT_LT(one.height * 3, gold.height) << "a one-stroke character is much flatter";
    const Glyph& again = font->glyph(U'金', 20);
    EXPECT_EQ(gold.slot.x, again.slot.x);
    EXPECT_EQ(gold.slot.y, again.slot.y);
    const Glyph& bigger = font->glyph(U'金', 40);
    EXPECT_GT(bigger.height, gold.height * 3 / 2);
}

TEST(Glyphs, AtlasPagesHoldCoverageInOneChannel) {
    auto font = Font::defaultFont();
    const Glyph& g = font->glyph(U'币', 24);
    ASSERT_GE(g.slot.page, 0);
    const Image& page = font->atlas().page(g.slot.page)->image();
    EXPECT_EQ(page.channels, 1);
    int inked = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) inked += page.at(g.slot.x + x, g.slot.y + y)[0] == 255;
    EXPECT_GT(inked, 0);
    // The gap around the glyph stays empty, so filtering never bleeds a neighbour in.
    for (int x = -1; x <= g.width; ++x) EXPECT_EQ(page.at(g.slot.x + x, g.slot.y - 1)[0], 0);
}

TEST(Glyphs, MissingFontFileFallsBackToBoxesWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(log.count("/nonexistent/font.ttf"), 1);
    auto boxes = Font::boxFont();
    TextFormat f;
    f.font = boxes;
    f.fontSize = 20;
    TextLayout layout = layoutText("您没有 ok", f, {500, 50});
    ASSERT_EQ(layout.quads.size(), 5u);
    EXPECT_GT(coverage(*boxes, layout.quads[0]), 0);
}

TEST(Glyphs, OutOfRangeSizesAreClampedAndReportedOnce) {
    LogCapture capture;
    EXPECT_EQ(Font::clampSize(0), Font::kDefaultSize);
    EXPECT_EQ(capture.count("out of range"), 0) << "0 means the default size";
    EXPECT_EQ(Font::clampSize(-5), Font::kDefaultSize);
    EXPECT_EQ(Font::clampSize(100000), Font::kMaxSize);
    EXPECT_EQ(Font::clampSize(24), 24);
    EXPECT_EQ(capture.count("out of range"), 1);
}
