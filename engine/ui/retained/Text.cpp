#include "engine/ui/retained/Text.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Shadow.h"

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
    // Compared field by field first, so an unchanged text costs no copy.
    const bool same = key_.text == text && key_.font == font.get() && key_.fontSize == fontSize &&
                      key_.scale == ctx.pixelScale && key_.width == screenRect.width &&
                      key_.height == screenRect.height && key_.lineSpacing == lineSpacing &&
                      key_.alignment == alignment && key_.richText == richText && key_.wordWrap == wordWrap &&
                      key_.color == color;
    if (!same) {
        layoutTextInto(layout_, text, format(ctx.pixelScale), screenRect.size());
        // Assigned in place: the kept string and quads reuse their storage.
        key_.text.assign(text);
        key_.font = font.get();
        key_.fontSize = fontSize;
        key_.scale = ctx.pixelScale;
        key_.width = screenRect.width;
        key_.height = screenRect.height;
        key_.lineSpacing = lineSpacing;
        key_.alignment = alignment;
        key_.richText = richText;
        key_.wordWrap = wordWrap;
        key_.color = color;
    }
    Color tintAndFade = tint();
    tintAndFade.a *= ctx.alpha;
    const Vec2 origin{std::round(screenRect.x), std::round(screenRect.y)};
    if (const Shadow* shadow = GetComponent<Shadow>(); shadow && shadow->enabled()) {
        Color c = shadow->effectColor;
        c.a *= ctx.alpha;
        // Canvas y runs up, screen y down.
        const Vec2 d{shadow->effectDistance.x * ctx.pixelScale, -shadow->effectDistance.y * ctx.pixelScale};
        if (shadow->outline) {
            for (Vec2 o : {Vec2{d.x, d.y}, Vec2{-d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, -d.y}})
                ctx.writer.textSilhouette(layout_, origin + o, c);
        } else {
            ctx.writer.textSilhouette(layout_, origin + d, c);
        }
    }
    ctx.writer.text(layout_, origin, tintAndFade);
}

}  // namespace eng::ui
