#pragma once
// A text on a canvas: UTF-8 with rich-text tags, wrapped in its rectangle.
// Glyphs are rasterised at the on-screen pixel size (font size times the
// canvas scale), so scaled canvases stay sharp. The layout is kept until the
// text, its format or its rectangle changes.
#include <memory>
#include <string>

#include "engine/ui/retained/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace eng::ui {

class Text final : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: the default font
    int fontSize = 14;           // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wordWrap = true;
    float lineSpacing = 1;

    // Labels let pointers through to what lies under them.
    Text() { raycastTarget = false; }

    // Size the text needs in canvas units, unwrapped / wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    void draw(DrawContext& ctx, const Rect& screenRect) override;

    // The layout drawn last (for tests and measuring).
    const TextLayout& lastLayout() const { return layout_; }

private:
    TextFormat format(float pixelScale) const;
    struct Key {
        std::string text;
        Font* font = nullptr;
        int fontSize = 0;
        float scale = 0, width = -1, height = -1, lineSpacing = 0;
        TextAnchor alignment{};
        bool richText = false, wordWrap = false;
        Color color;
    };
    Key key_;
    TextLayout layout_;
};

}  // namespace eng::ui
