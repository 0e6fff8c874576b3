#pragma once
// A typeface with its glyph atlas. Glyphs are rasterised on first use per
// (character, pixel size) and kept. Without a usable font file the font
// still works: it draws every character as an outlined box of the right
// size, so layout and hit areas stay correct and the fault is visible.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/text/GlyphAtlas.h"

namespace eng {

struct Glyph {
    AtlasSlot slot;           // slot.page -1: nothing to draw (space, or no room)
    int width = 0, height = 0;  // bitmap size in pixels
    int left = 0, top = 0;    // bitmap offset from the pen: right, and up from the baseline
    float advance = 0;        // pen movement in pixels
};

struct LineMetrics {
    float ascent = 0;      // baseline below the line top
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // baseline to baseline
};

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kDefaultSize = 16;
    static constexpr int kMaxSize = 256;

    // Null, with one log line, when the file cannot be opened as a font.
    static std::shared_ptr<Font> load(const std::string& path, int faceIndex = 0);
    // The game's CJK font, loaded once; the box fallback if it is missing.
    static std::shared_ptr<Font> defaultFont();
    // A font that draws boxes; what defaultFont gives without the font file.
    static std::shared_ptr<Font> boxFont();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    bool isBoxFallback() const { return face_ == nullptr; }
    // Sizes outside 1..kMaxSize are brought into range (0 or less: kDefaultSize);
    // a negative or oversized one is logged the first time.
    static int clampSize(int pixelSize);

    const Glyph& glyph(char32_t cp, int pixelSize);
    LineMetrics metrics(int pixelSize);
    bool hasCharacter(char32_t cp) const;

    GlyphAtlas& atlas() { return atlas_; }

private:
    struct FaceHandle;
    Font(std::string name, std::shared_ptr<FaceHandle> face);
    Glyph rasterise(char32_t cp, int pixelSize);
    Glyph boxGlyph(char32_t cp, int pixelSize);
    bool selectSize(int pixelSize);

    std::string name_;
    std::shared_ptr<FaceHandle> handle_;
    void* face_ = nullptr;  // FT_Face, kept out of this header
    int selectedSize_ = 0;
    GlyphAtlas atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<int, LineMetrics> metrics_;
};

}  // namespace eng
