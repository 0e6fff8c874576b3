#include "engine/ui/retained/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::ui {

namespace {

Rect sub(const Rect& r, float fx0, float fy0, float fx1, float fy1) {
    return Rect::minMax(r.x + r.width * fx0, r.y + r.height * fy0, r.x + r.width * fx1, r.y + r.height * fy1);
}

Rect fitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.height <= 0) return r;
    if (aspect > r.width / r.height) {
        float h = r.width / aspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

}  // namespace

void Image::draw(DrawContext& ctx, const Rect& screenRect) {
    const Color c = drawColor(ctx.alpha);
    const auto tex = sprite ? sprite->texture : nullptr;
    const Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    Rect r = screenRect;
    if (preserveAspect && sprite && sprite->rect.height > 0) r = fitAspect(r, sprite->rect.width / sprite->rect.height);
    switch (type) {
        case ImageType::Simple: ctx.writer.rect(tex, r, uv, c); break;
        case ImageType::Sliced: drawSliced(ctx, r, uv, c); break;
        case ImageType::Filled: drawFilled(ctx, r, uv, c); break;
    }
}

void Image::drawSliced(DrawContext& ctx, const Rect& r, const Rect& uv, const Color& c) {
    const auto tex = sprite ? sprite->texture : nullptr;
    if (!sprite || !tex || sprite->rect.width <= 0 || sprite->rect.height <= 0) {
        ctx.writer.rect(tex, r, uv, c);
        return;
    }
    const RectOffset& b = sprite->border;
    const float s = ctx.pixelScale;
    // Borders shrink together when the element is smaller than both borders.
    const float fitX = std::min(1.f, r.width / std::max(1.f, float(b.horizontal()) * s));
    const float fitY = std::min(1.f, r.height / std::max(1.f, float(b.vertical()) * s));
    const float sw = sprite->rect.width, sh = sprite->rect.height;
    ctx.writer.nineSlice(tex, r, uv, {b.left * s * fitX, b.right * s * fitX, b.top * s * fitY, b.bottom * s * fitY},
                         {b.left / sw, b.right / sw, b.top / sh, b.bottom / sh}, c);
}

void Image::drawFilled(DrawContext& ctx, const Rect& r, const Rect& uv, const Color& c) {
    const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.f, 1.f) : 0.f;
    if (amount <= 0) return;
    const auto tex = sprite ? sprite->texture : nullptr;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) ctx.writer.rect(tex, sub(r, 1 - amount, 0, 1, 1), sub(uv, 1 - amount, 0, 1, 1), c);
            else ctx.writer.rect(tex, sub(r, 0, 0, amount, 1), sub(uv, 0, 0, amount, 1), c);
            break;
        case FillMethod::Vertical:  // screen y runs down: the bottom is the far edge
            if (fillOrigin == 1) ctx.writer.rect(tex, sub(r, 0, 0, 1, amount), sub(uv, 0, 0, 1, amount), c);
            else ctx.writer.rect(tex, sub(r, 0, 1 - amount, 1, 1), sub(uv, 0, 1 - amount, 1, 1), c);
            break;
        case FillMethod::Radial360: drawRadial(ctx, r, uv, c, amount); break;
    }
}

void Image::drawRadial(DrawContext& ctx, const Rect& r, const Rect& uv, const Color& c, float amount) {
    // Angles in degrees, clockwise on screen from straight up.
    static constexpr float kOriginAngle[4] = {180, 90, 0, 270};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = amount * 360.f * (fillClockwise ? 1.f : -1.f);
    auto boundary = [&](float deg) {
        const float a = deg * kDeg2Rad;
        Vec2 d{std::sin(a), -std::cos(a)};
        const float m = std::max(std::abs(d.x), std::abs(d.y));
        d /= m;
        return Vec2{0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y};  // fraction of the rect
    };
    std::vector<float> angles{start};
    const float end = start + sweep;
    // Sample every 45° so corners of the rectangle are kept.
    const float step = sweep > 0 ? 45.f : -45.f;
    for (float a = std::floor(start / 45.f) * 45.f + (sweep > 0 ? 45.f : 0.f);
         sweep > 0 ? a < end : a > end; a += step)
        if (a != start) angles.push_back(a);
    angles.push_back(end);
    std::vector<Vec2> pos, uvs;
    pos.push_back(r.center());
    uvs.push_back(uv.center());
    for (float a : angles) {
        Vec2 f = boundary(a);
        pos.push_back({r.x + f.x * r.width, r.y + f.y * r.height});
        uvs.push_back({uv.x + f.x * uv.width, uv.y + f.y * uv.height});
    }
    ctx.writer.fan(sprite ? sprite->texture : nullptr, pos.data(), uvs.data(), int(pos.size()), c);
}

}  // namespace eng::ui
