#pragma once
// Lays text out into positioned glyph quads: rich-text runs, explicit line
// breaks, wrapping (Chinese and Japanese break between any two characters,
// other scripts at spaces; closing punctuation never starts a line), and
// alignment inside a box. Positions are in pixels relative to the box's
// top-left corner, y down. The same code measures, so what is measured is
// what is drawn.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/Font.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextFormat {
    std::shared_ptr<Font> font;  // null: Font::defaultFont()
    float fontSize = Font::kDefaultSize;  // in the caller's units
    float pixelScale = 1;                 // pixels per unit (a canvas's scale factor)
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wordWrap = false;
    float lineSpacing = 1;
};

struct GlyphQuad {
    int page = 0;      // atlas page of the layout's font
    Rect box;          // pixels, y down, relative to the layout box
    Rect uv;           // normalised atlas coordinates, v down
    Color color;
};

struct TextLayout {
    std::shared_ptr<Font> font;
    std::vector<GlyphQuad> quads;
    Vec2 size{0, 0};    // extent of the laid-out block in pixels
    Vec2 offset{0, 0};  // top-left of that block inside the box
    int lineCount = 0;
};

// Lays `text` out in a box of `boxSize` pixels (wrapping at its width when
// the format asks for it).
TextLayout layoutText(std::string_view text, const TextFormat& format, Vec2 boxSize);
// The same into `out`, reusing its storage (text that changes every frame).
void layoutTextInto(TextLayout& out, std::string_view text, const TextFormat& format, Vec2 boxSize);
// Pixel size the text needs; wrapWidth 0 or less means one line per line break.
Vec2 measureText(std::string_view text, const TextFormat& format, float wrapWidth = 0);

}  // namespace eng
