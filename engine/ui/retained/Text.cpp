#include "engine/ui/retained/Text.h"

#include <cmath>

#include "engine/ui/retained/RectTransform.h"

namespace eng::ui {

TextFormat Text::format(float pixelScale) const {
    // Untagged text takes the graphic's colour; a colour tag replaces it.
    TextFormat f;
    f.font = font;
    f.fontSize = float(fontSize);
    f.pixelScale = pixelScale;
    f.color = color;
    f.alignment = alignment;
    f.richText = richText;
    f.wordWrap = wordWrap;
    f.lineSpacing = lineSpacing;
    return f;
}

float Text::preferredWidth() const { return measureText(text, format(1)).x; }

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.f;
    return measureText(text, format(1), width).y;
}

void Text::draw(DrawContext& ctx, const Rect& screenRect) {
    Key key{text, font.get(), fontSize, ctx.pixelScale, screenRect.width, screenRect.height, lineSpacing,
            alignment, richText, wordWrap, color};
    if (!(key == key_)) {
        layout_ = layoutText(text, format(ctx.pixelScale), screenRect.size());
        key_ = std::move(key);
    }
    Color tintAndFade = tint();
    tintAndFade.a *= ctx.alpha;
    ctx.writer.text(layout_, {std::round(screenRect.x), std::round(screenRect.y)}, tintAndFade);
}

}  // namespace eng::ui
