#include "engine/ui/text/GlyphAtlas.h"

#include "engine/core/Log.h"

namespace eng {

void GlyphAtlas::newPage() {
    TextureOptions options;
    options.filter = TextureFilter::Linear;
    options.wrap = TextureWrap::Clamp;
    // One channel: the renderer samples it as white with this alpha, so a page
    // costs a quarter of RGBA on both sides and filtering fades alpha only.
    pages_.push_back(Texture::fromImage(Image(kPageSize, kPageSize, 1), options));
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
    if (coverage.channels == 1) {
        pages_[std::size_t(pageIndex)]->update(coverage, x, y);
    } else {
        Image alpha(w, h, 1);
        const int last = coverage.channels - 1;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) alpha.at(col, row)[0] = coverage.at(col, row)[last];
        pages_[std::size_t(pageIndex)]->update(alpha, x, y);
    }
    slot.page = pageIndex;
    slot.x = x;
    slot.y = y;
    return slot;
}

}  // namespace eng
