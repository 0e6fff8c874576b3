#include "engine/ui/text/RichText.h"

#include <charconv>

namespace eng {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},   {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},  {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},     {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},      {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Color fromRgba(unsigned v) {
    return {float((v >> 24) & 255) / 255.f, float((v >> 16) & 255) / 255.f, float((v >> 8) & 255) / 255.f,
            float(v & 255) / 255.f};
}

bool parseHex(std::string_view digits, unsigned& out) {
    if (digits.empty()) return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out, 16);
    return ec == std::errc() && end == digits.data() + digits.size();
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { None, Color, Size, Style };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    float size = 0;
};

// Reads the tag that starts at markup[i] ('<'); sets `length` to its extent.
Tag readTag(std::string_view markup, std::size_t i, std::size_t& length) {
    Tag tag;
    std::size_t close = markup.find('>', i);
    if (close == std::string_view::npos) return tag;
    std::string_view body = markup.substr(i + 1, close - i - 1);
    length = close - i + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "color") tag.kind = TagKind::Color;
        else if (body == "size") tag.kind = TagKind::Size;
        else if (body == "b" || body == "i") tag.kind = TagKind::Style;
        return tag;
    }
    if (body == "b" || body == "i") {
        tag.kind = TagKind::Style;
        return tag;
    }
    std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return tag;
    std::string_view name = body.substr(0, eq);
    std::string_view value = unquote(body.substr(eq + 1));
    if (name == "color" && parseColorName(value, tag.color)) {
        tag.kind = TagKind::Color;
    } else if (name == "size") {
        float v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec == std::errc() && end == value.data() + value.size() && v > 0) {
            tag.kind = TagKind::Size;
            tag.size = v;
        }
    }
    return tag;
}

}  // namespace

bool parseColorName(std::string_view name, Color& out) {
    if (!name.empty() && name.front() == '#') {
        std::string_view digits = name.substr(1);
        unsigned v = 0;
        if ((digits.size() != 6 && digits.size() != 8) || !parseHex(digits, v)) return false;
        if (digits.size() == 6) v = (v << 8) | 0xff;
        out = fromRgba(v);
        return true;
    }
    for (const NamedColor& c : kNamed)
        if (c.name == name) {
            out = fromRgba(c.rgba);
            return true;
        }
    return false;
}

std::vector<TextRun> parseRichText(std::string_view markup, const Color& baseColor, float baseSize) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    int styleDepth = 0;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().color == colors.back() && runs.back().size == sizes.back())
            runs.back().text += pending;
        else
            runs.push_back({pending, colors.back(), sizes.back()});
        pending.clear();
    };
    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            std::size_t length = 0;
            Tag tag = readTag(markup, i, length);
            bool understood = tag.kind != TagKind::None;
            if (tag.closing) {
                if (tag.kind == TagKind::Color) understood = colors.size() > 1;
                if (tag.kind == TagKind::Size) understood = sizes.size() > 1;
                if (tag.kind == TagKind::Style) understood = styleDepth > 0;
            }
            if (understood) {
                flush();  // the text before the tag keeps the state it was written in
                switch (tag.kind) {
                    case TagKind::Color: tag.closing ? colors.pop_back() : colors.push_back(tag.color); break;
                    case TagKind::Size: tag.closing ? sizes.pop_back() : sizes.push_back(tag.size); break;
                    case TagKind::Style: styleDepth += tag.closing ? -1 : 1; break;
                    case TagKind::None: break;
                }
                i += length;
                continue;
            }
        }
        pending.push_back(markup[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string stripRichText(std::string_view markup) {
    std::string out;
    for (const TextRun& r : parseRichText(markup, Color::white(), 1)) out += r.text;
    return out;
}

}  // namespace eng
