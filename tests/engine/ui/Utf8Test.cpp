// UTF-8 decoding and the UTF-16 counting the typing effects rely on.
#include <gtest/gtest.h>

#include "engine/ui/text/Utf8.h"

using namespace eng;

TEST(Utf8, DecodesAndCountsUtf16Units) {
    struct Case {
        std::string text;
        std::u32string codePoints;
        std::size_t units;
    };
    const Case cases[] = {
        {"abc", U"abc", 3},
        {"奖励 : ", U"奖励 : ", 5},
        {"a\nb", U"a\nb", 3},
        {"\xF0\x9F\x9A\x93", U"\U0001F693", 2},  // outside the basic plane: a surrogate pair
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::decode(c.text), c.codePoints) << c.text;
        EXPECT_EQ(utf8::utf16Length(c.text), c.units) << c.text;
        std::string round;
        for (char32_t cp : c.codePoints) utf8::append(round, cp);
        EXPECT_EQ(round, c.text);
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementsWithoutOverrun) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\xE6\x95", U"\uFFFD\uFFFD"},           // cut-off three-byte sequence
        {"a\x80z", U"a\uFFFDz"},                 // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::decode(c.bytes), c.expected);
}

TEST(Utf8, PrefixCountsUnitsAndNeverSplitsACharacter) {
    const std::string text = "您没有\xF0\x9F\x9A\x93金币";
    EXPECT_EQ(utf8::utf16Prefix(text, 0), "");
    EXPECT_EQ(utf8::utf16Prefix(text, 2), "您没");
    EXPECT_EQ(utf8::utf16Prefix(text, 4), "您没有");  // half of the pair does not fit
    EXPECT_EQ(utf8::utf16Prefix(text, 5), "您没有\xF0\x9F\x9A\x93");
    EXPECT_EQ(utf8::utf16Prefix(text, 100), text);
}
