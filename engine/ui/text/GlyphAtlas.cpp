#include "engine/ui/text/GlyphAtlas.h"

#include "engine/core/Log.h"

namespace eng {

void GlyphAtlas::newPage() {
    TextureOptions options;
    options.filter = TextureFilter::Linear;
    options.wrap = TextureWrap::Clamp;
    Image blank(kPageSize, kPageSize, 4);
    // Transparent white, so filtering at glyph edges fades alpha without darkening.
    for (std::size_t i = 0; i < blank.pixels.size(); i += 4) blank.pixels[i] = blank.pixels[i + 1] = blank.pixels[i + 2] = 255;
    pages_.push_back(Texture::fromImage(std::move(blank), options));
    layout_.push_back({});
}

bool GlyphAtlas::place(Page& page, int w, int h, int& x, int& y) {
    // The first shelf tall enough (but not wastefully tall) with room left.
    for (Shelf& s : page.shelves) {
        if (h <= s.height && h * 4 >= s.height * 3 - 4 && s.cursor + w + kGap <= kPageSize) {
            x = s.cursor;
            y = s.y;
            s.cursor += w + kGap;
            return true;
        }
    }
    if (page.nextShelfY + h + kGap > kPageSize || w + 2 * kGap > kPageSize) return false;
    page.shelves.push_back({page.nextShelfY, h, kGap + w + kGap});
    x = kGap;
    y = page.nextShelfY;
    page.nextShelfY += h + kGap;
    return true;
}

AtlasSlot GlyphAtlas::add(const Image& coverage) {
    const int w = coverage.width, h = coverage.height;
    AtlasSlot slot;
    if (w <= 0 || h <= 0) return slot;
    if (pages_.empty()) newPage();
    int x = 0, y = 0;
    int pageIndex = int(pages_.size()) - 1;
    if (!place(layout_.back(), w, h, x, y)) {
        if (int(pages_.size()) >= kMaxPages) {
            if (!fullReported_) logLine("GlyphAtlas: all pages full, further glyphs are not drawn");
            fullReported_ = true;
            return slot;
        }
        newPage();
        pageIndex = int(pages_.size()) - 1;
        if (!place(layout_.back(), w, h, x, y)) return slot;
    }
    Image rgba(w, h, 4);
    const int inChannels = coverage.channels;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            std::uint8_t* px = rgba.at(col, row);
            px[0] = px[1] = px[2] = 255;
            px[3] = coverage.at(col, row)[inChannels - 1];
        }
    pages_[std::size_t(pageIndex)]->update(rgba, x, y);
    slot.page = pageIndex;
    slot.x = x;
    slot.y = y;
    return slot;
}

}  // namespace eng
