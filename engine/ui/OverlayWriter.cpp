#include "engine/ui/OverlayWriter.h"

namespace eng {

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void OverlayWriter::setTransform(const Mat4& m) {
    transform_ = m;
    transformed_ = m != Mat4(1.f);
}

Vec2 OverlayWriter::map(Vec2 p) const {
    if (!transformed_) return p;
    Vec4 q = transform_ * Vec4(p.x, p.y, 0.f, 1.f);
    return {q.x, q.y};
}

DrawCmd2D& OverlayWriter::command(const std::shared_ptr<const Texture>& tex) {
    auto& cmds = list_->commands;
    if (!cmds.empty()) {
        DrawCmd2D& last = cmds.back();
        const bool sameClip = last.clip == clip_.enabled &&
                              (!clip_.enabled || (last.clipX == int(clip_.rect.x) && last.clipY == int(clip_.rect.y) &&
                                                  last.clipW == int(clip_.rect.width) &&
                                                  last.clipH == int(clip_.rect.height)));
        if (last.texture == tex && last.additive == additive_ && sameClip) return last;
    }
    DrawCmd2D cmd;
    cmd.texture = tex;
    cmd.firstIndex = std::uint32_t(list_->indices.size());
    cmd.additive = additive_;
    if (clip_.enabled) {
        cmd.clip = true;
        cmd.clipX = int(clip_.rect.x);
        cmd.clipY = int(clip_.rect.y);
        cmd.clipW = std::max(0, int(clip_.rect.width));
        cmd.clipH = std::max(0, int(clip_.rect.height));
    }
    cmds.push_back(cmd);
    return cmds.back();
}

void OverlayWriter::quad(const std::shared_ptr<const Texture>& tex, const Vec2 pos[4], const Vec2 uv[4], const Color& c) {
    if (c.a <= 0.f) return;
    DrawCmd2D& cmd = command(tex);
    auto base = std::uint32_t(list_->vertices.size());
    for (int i = 0; i < 4; ++i) list_->vertices.push_back({map(pos[i]), uv[i], c});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list_->indices.push_back(base + k);
    cmd.indexCount += 6;
}

void OverlayWriter::rect(const std::shared_ptr<const Texture>& tex, const Rect& r, const Rect& uv, const Color& c) {
    if (r.width == 0 || r.height == 0) return;
    const Vec2 pos[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    quad(tex, pos, uvs, c);
}

void OverlayWriter::nineSlice(const std::shared_ptr<const Texture>& tex, const Rect& r, const Rect& uv, const Insets& b,
                              const Insets& ub, const Color& c) {
    const float xs[4] = {r.x, r.x + b.left, r.xMax() - b.right, r.xMax()};
    const float ys[4] = {r.y, r.y + b.top, r.yMax() - b.bottom, r.yMax()};
    const float us[4] = {uv.x, uv.x + uv.width * ub.left, uv.xMax() - uv.width * ub.right, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * ub.top, uv.yMax() - uv.height * ub.bottom, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                rect(tex, Rect::minMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::minMax(us[i], vs[j], us[i + 1], vs[j + 1]), c);
}

void OverlayWriter::fan(const std::shared_ptr<const Texture>& tex, const Vec2* pos, const Vec2* uv, int count, const Color& c) {
    if (count < 3 || c.a <= 0.f) return;
    DrawCmd2D& cmd = command(tex);
    auto base = std::uint32_t(list_->vertices.size());
    for (int i = 0; i < count; ++i) list_->vertices.push_back({map(pos[i]), uv[i], c});
    for (int i = 1; i + 1 < count; ++i) {
        list_->indices.push_back(base);
        list_->indices.push_back(base + std::uint32_t(i));
        list_->indices.push_back(base + std::uint32_t(i + 1));
        cmd.indexCount += 3;
    }
}

void OverlayWriter::text(const TextLayout& layout, Vec2 origin, const Color& tint) {
    if (!layout.font) return;
    GlyphAtlas& atlas = layout.font->atlas();
    for (const GlyphQuad& q : layout.quads) {
        Rect box{q.box.x + origin.x, q.box.y + origin.y, q.box.width, q.box.height};
        rect(atlas.page(q.page), box, q.uv, multiply(q.color, tint));
    }
}

void OverlayWriter::textSilhouette(const TextLayout& layout, Vec2 origin, const Color& color) {
    if (!layout.font) return;
    GlyphAtlas& atlas = layout.font->atlas();
    for (const GlyphQuad& q : layout.quads) {
        Rect box{q.box.x + origin.x, q.box.y + origin.y, q.box.width, q.box.height};
        rect(atlas.page(q.page), box, q.uv, color);
    }
}

void appendDrawList(DrawList2D& dst, const DrawList2D& src) {
    const auto vbase = std::uint32_t(dst.vertices.size());
    const auto ibase = std::uint32_t(dst.indices.size());
    dst.vertices.insert(dst.vertices.end(), src.vertices.begin(), src.vertices.end());
    dst.indices.reserve(dst.indices.size() + src.indices.size());
    for (std::uint32_t i : src.indices) dst.indices.push_back(i + vbase);
    for (DrawCmd2D cmd : src.commands) {
        cmd.firstIndex += ibase;
        dst.commands.push_back(std::move(cmd));
    }
}

}  // namespace eng
