#include "engine/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/GpuReleaseQueue.h"

namespace eng {

namespace {

// One FreeType library for the process, released after the last face.
std::shared_ptr<FT_LibraryRec_> library() {
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (auto lib = shared.lock()) return lib;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) {
        logLine("Font: FreeType did not start; text is drawn as boxes");
        return nullptr;
    }
    std::shared_ptr<FT_LibraryRec_> lib(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = lib;
    return lib;
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

}  // namespace

struct Font::FaceHandle {
    std::shared_ptr<FT_LibraryRec_> lib;
    FT_Face face = nullptr;
    ~FaceHandle() {
        if (face) FT_Done_Face(face);
    }
};

Font::Font(std::string name, std::shared_ptr<FaceHandle> face)
    : name_(std::move(name)), handle_(std::move(face)), face_(handle_ ? handle_->face : nullptr) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, int faceIndex) {
    auto lib = library();
    if (!lib) return nullptr;
    auto handle = std::make_shared<FaceHandle>();
    handle->lib = lib;
    if (FT_New_Face(lib.get(), path.c_str(), faceIndex, &handle->face) != 0 || !handle->face) {
        handle->face = nullptr;
        logLine("Font: cannot open " + path);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(handle->face)) {
        logLine("Font: " + path + " has no outlines");
        return nullptr;
    }
    std::string name = handle->face->family_name ? handle->face->family_name : path;
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(handle)));
}

std::shared_ptr<Font> Font::boxFont() { return std::shared_ptr<Font>(new Font("boxes", nullptr)); }

std::shared_ptr<Font> Font::defaultFont() {
    // Touch the GPU release queue first: statics die in reverse order, and the
    // atlas pages hand their GPU names to that queue when they go.
    (void)gpuReleaseQueue();
    static std::shared_ptr<Font> font = [] {
        auto f = load(kDefaultPath);
        if (!f) {
            logLine("Font: default font missing (install fonts-wqy-microhei); drawing boxes");
            f = boxFont();
        }
        return f;
    }();
    return font;
}

int Font::clampSize(int pixelSize) {
    if (pixelSize > 0 && pixelSize <= kMaxSize) return pixelSize;
    if (pixelSize < 0 || pixelSize > kMaxSize) {
        static bool reported = false;
        if (!reported) logLine("Font: pixel size " + std::to_string(pixelSize) + " out of range, using " +
                               std::to_string(pixelSize < 0 ? kDefaultSize : kMaxSize));
        reported = true;
    }
    return pixelSize <= 0 ? kDefaultSize : kMaxSize;
}

bool Font::selectSize(int pixelSize) {
    if (selectedSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, FT_UInt(pixelSize)) != 0) return false;
    selectedSize_ = pixelSize;
    return true;
}

bool Font::hasCharacter(char32_t cp) const {
    if (!face_) return true;
    return FT_Get_Char_Index(static_cast<FT_Face>(face_), FT_ULong(cp)) != 0;
}

LineMetrics Font::metrics(int pixelSize) {
    pixelSize = clampSize(pixelSize);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    LineMetrics m;
    if (face_ && selectSize(pixelSize)) {
        const FT_Size_Metrics& sm = static_cast<FT_Face>(face_)->size->metrics;
        m.ascent = float(sm.ascender) / 64.f;
        m.descent = -float(sm.descender) / 64.f;
        m.lineHeight = float(sm.height) / 64.f;
    } else {
        m.ascent = std::round(pixelSize * 0.8f);
        m.descent = std::round(pixelSize * 0.2f);
        m.lineHeight = float(pixelSize);
    }
    m.lineHeight = std::max(m.lineHeight, m.ascent + m.descent);
    metrics_.emplace(pixelSize, m);
    return m;
}

const Glyph& Font::glyph(char32_t cp, int pixelSize) {
    pixelSize = clampSize(pixelSize);
    const std::uint64_t key = (std::uint64_t(cp) << 16) | std::uint64_t(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g = face_ ? rasterise(cp, pixelSize) : boxGlyph(cp, pixelSize);
    return glyphs_.emplace(key, g).first->second;
}

Glyph Font::rasterise(char32_t cp, int pixelSize) {
    Glyph g;
    FT_Face face = static_cast<FT_Face>(face_);
    if (!selectSize(pixelSize)) return boxGlyph(cp, pixelSize);
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
    // Outlines only: embedded bitmaps exist for a few sizes and would look
    // different from their neighbours.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return boxGlyph(cp, pixelSize);
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = float(slot->advance.x) / 64.f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    if (g.width == 0 || g.height == 0 || isSpace(cp)) return g;
    Image coverage(g.width, g.height, 1);
    for (int row = 0; row < g.height; ++row) {
        const unsigned char* src = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
        for (int col = 0; col < g.width; ++col) {
            std::uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0)
                                                                 : src[col];
            coverage.at(col, row)[0] = v;
        }
    }
    g.slot = atlas_.add(coverage);
    return g;
}

Glyph Font::boxGlyph(char32_t cp, int pixelSize) {
    Glyph g;
    LineMetrics m = metrics(pixelSize);
    g.advance = std::round(pixelSize * (cp < 0x2E80 ? 0.6f : 1.0f));
    if (isSpace(cp) || cp == '\n') {
        g.advance = std::round(pixelSize * 0.3f);
        return g;
    }
    g.width = std::max(2, int(g.advance) - 2);
    g.height = std::max(2, int(m.ascent) - 1);
    g.left = 1;
    g.top = g.height;
    Image coverage(g.width, g.height, 1);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1) coverage.at(x, y)[0] = 255;
    g.slot = atlas_.add(coverage);
    return g;
}

}  // namespace eng
