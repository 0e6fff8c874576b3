#pragma once
// Pages of rasterised glyphs, packed on shelves. A page holds coverage only,
// one byte a pixel, which the renderer samples as white with that alpha, so
// text and pictures share one shader and the vertex colour tints both. A page only ever grows by new glyphs; a
// glyph never moves once placed, so laid-out text stays valid.
#include <memory>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Texture.h"

namespace eng {

struct AtlasSlot {
    int page = -1;  // -1: no room (the glyph is not drawn)
    int x = 0, y = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;  // 8 MiB; beyond this text stops growing, with one log line
    static constexpr int kGap = 1;       // transparent border so linear filtering never bleeds a neighbour in

    // Copies an 8-bit coverage bitmap in and returns where it went.
    AtlasSlot add(const Image& coverage);

    int pageCount() const { return int(pages_.size()); }
    const std::shared_ptr<Texture>& page(int i) const { return pages_[std::size_t(i)]; }

private:
    struct Shelf {
        int y, height, cursor;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int nextShelfY = kGap;
    };
    bool place(Page& page, int w, int h, int& x, int& y);
    void newPage();

    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<Page> layout_;
    bool fullReported_ = false;
};

}  // namespace eng
