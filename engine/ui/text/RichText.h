#pragma once
// Markup inside UI strings: <color=orange>, <color=#RRGGBB> or #RRGGBBAA,
// <size=20>, <b>, <i> and their closing tags. A tag that is not understood,
// or a closing tag with nothing open, stays in the text as written, so a
// typo shows instead of swallowing words. Bold and italic are accepted and
// ignored: the game's font has neither.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextRun {
    std::string text;  // UTF-8, tags removed
    Color color;
    float size = 0;  // in the caller's size units
};

std::vector<TextRun> parseRichText(std::string_view markup, const Color& baseColor, float baseSize);
// The text a reader sees, tags removed.
std::string stripRichText(std::string_view markup);
// Named colours as UI markup knows them ("orange", "lime", ...) or #RRGGBB[AA].
bool parseColorName(std::string_view name, Color& out);

}  // namespace eng
