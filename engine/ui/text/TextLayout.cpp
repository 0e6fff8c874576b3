#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Utf8.h"

namespace eng {

namespace {

struct Item {
    char32_t cp;
    int pixelSize;
    Color color;
    float advance;
};

struct Line {
    std::size_t begin, end;
    float width, ascent, height;
};

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

bool isWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Punctuation that belongs to the character before it.
bool mustNotStartLine(char32_t cp) {
    static constexpr std::u32string_view kClosers = U",.!?;:)]}%，。！？、；：）」』》〉】…·";
    return kClosers.find(cp) != std::u32string_view::npos;
}

void itemise(std::string_view text, const TextFormat& f, Font& font, std::vector<Item>& items) {
    items.clear();
    items.reserve(text.size());
    auto addRun = [&](std::string_view s, const Color& c, float size) {
        const int px = Font::clampSize(int(std::lround(size * f.pixelScale)));
        for (std::size_t i = 0; i < s.size();) {
            char32_t cp = utf8::next(s, i);
            if (cp == '\r') continue;
            float adv = cp == '\n' ? 0.f : font.glyph(cp, px).advance;
            items.push_back({cp, px, c, adv});
        }
    };
    if (f.richText && text.find('<') != std::string_view::npos) {
        for (const TextRun& r : parseRichText(text, f.color, f.fontSize)) addRun(r.text, r.color, r.size);
    } else {
        addRun(text, f.color, f.fontSize);
    }
}

void breakLines(const std::vector<Item>& items, float maxWidth, std::vector<Line>& lines) {
    lines.clear();
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t begin = 0, lastBreak = kNone;
    float width = 0;
    auto widthOf = [&](std::size_t b, std::size_t e) {
        float w = 0;
        for (std::size_t k = b; k < e; ++k) w += items[k].advance;
        return w;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char32_t cp = items[i].cp;
        if (cp == '\n') {
            lines.push_back({begin, i, 0, 0, 0});
            begin = i + 1;
            width = 0;
            lastBreak = kNone;
            continue;
        }
        if (isSpace(cp)) {  // spaces may hang past the edge; the line breaks after them
            width += items[i].advance;
            lastBreak = i + 1;
            continue;
        }
        if (i > begin && !mustNotStartLine(cp) && (isWide(cp) || isWide(items[i - 1].cp))) lastBreak = i;
        while (maxWidth > 0 && i > begin && width + items[i].advance > maxWidth) {
            std::size_t cut = (lastBreak != kNone && lastBreak > begin && lastBreak <= i) ? lastBreak : i;
            lines.push_back({begin, cut, 0, 0, 0});
            begin = cut;
            while (begin < i && isSpace(items[begin].cp)) ++begin;
            width = widthOf(begin, i);
            lastBreak = kNone;
        }
        width += items[i].advance;
    }
    lines.push_back({begin, items.size(), 0, 0, 0});
}

void measureLines(std::vector<Line>& lines, const std::vector<Item>& items, Font& font, int basePixels, float spacing) {
    for (Line& line : lines) {
        std::size_t end = line.end;
        while (end > line.begin && isSpace(items[end - 1].cp)) --end;
        line.width = 0;
        for (std::size_t k = line.begin; k < end; ++k) line.width += items[k].advance;
        LineMetrics base = font.metrics(basePixels);
        float ascent = base.ascent, height = base.lineHeight;
        if (line.begin < line.end) ascent = height = 0;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            LineMetrics m = font.metrics(items[k].pixelSize);
            ascent = std::max(ascent, m.ascent);
            height = std::max(height, m.lineHeight);
        }
        line.ascent = ascent;
        line.height = height * spacing;
    }
}

struct Prepared {
    std::shared_ptr<Font> font;
    std::vector<Item> items;
    std::vector<Line> lines;
    Vec2 size{0, 0};
};

// Into `p`, whose lists keep their storage: text that changes every frame
// (a message typed out, a countdown) is laid out without allocating.
void prepare(std::string_view text, const TextFormat& f, float wrapWidth, Prepared& p) {
    p.font = f.font ? f.font : Font::defaultFont();
    p.size = {0, 0};
    itemise(text, f, *p.font, p.items);
    breakLines(p.items, f.wordWrap ? wrapWidth : 0.f, p.lines);
    const int basePixels = Font::clampSize(int(std::lround(f.fontSize * f.pixelScale)));
    measureLines(p.lines, p.items, *p.font, basePixels, f.lineSpacing > 0 ? f.lineSpacing : 1.f);
    for (const Line& l : p.lines) {
        p.size.x = std::max(p.size.x, l.width);
        p.size.y += l.height;
    }
    p.size.x = std::ceil(p.size.x);
    p.size.y = std::ceil(p.size.y);
}

// One per thread: layout runs on the UI's thread, and tests may run several.
Prepared& scratch() {
    thread_local Prepared p;
    return p;
}

int column(TextAnchor a) { return int(a) % 3; }
int row(TextAnchor a) { return int(a) / 3; }

}  // namespace

Vec2 measureText(std::string_view text, const TextFormat& format, float wrapWidth) {
    Prepared& p = scratch();
    prepare(text, format, wrapWidth, p);
    p.font.reset();  // the scratch keeps storage, never a font alive
    return p.size;
}

TextLayout layoutText(std::string_view text, const TextFormat& format, Vec2 boxSize) {
    TextLayout out;
    layoutTextInto(out, text, format, boxSize);
    return out;
}

void layoutTextInto(TextLayout& out, std::string_view text, const TextFormat& format, Vec2 boxSize) {
    Prepared& p = scratch();
    prepare(text, format, boxSize.x, p);
    out.quads.clear();
    out.font = p.font;
    out.size = p.size;
    out.lineCount = int(p.lines.size());
    const float slack = boxSize.y - p.size.y;
    float y = row(format.alignment) == 0 ? 0.f : row(format.alignment) == 1 ? std::round(slack * 0.5f) : slack;
    out.offset = {0, y};
    float minX = std::numeric_limits<float>::max();
    const float inv = 1.f / float(GlyphAtlas::kPageSize);
    for (const Line& line : p.lines) {
        const float lineSlack = boxSize.x - line.width;
        float x = column(format.alignment) == 0 ? 0.f
                  : column(format.alignment) == 1 ? std::round(lineSlack * 0.5f)
                                                  : std::round(lineSlack);
        minX = std::min(minX, x);
        const float baseline = std::round(y + line.ascent);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Item& it = p.items[k];
            const Glyph& g = p.font->glyph(it.cp, it.pixelSize);
            if (g.slot.page >= 0) {
                GlyphQuad q;
                q.page = g.slot.page;
                q.box = {std::round(x) + float(g.left), baseline - float(g.top), float(g.width), float(g.height)};
                q.uv = {float(g.slot.x) * inv, float(g.slot.y) * inv, float(g.width) * inv, float(g.height) * inv};
                q.color = it.color;
                out.quads.push_back(q);
            }
            x += it.advance;
        }
        y += line.height;
    }
    if (!p.lines.empty()) out.offset.x = minX;
    p.font.reset();  // the scratch keeps storage, never a font alive
}

}  // namespace eng
