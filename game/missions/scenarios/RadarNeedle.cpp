#include "game/missions/scenarios/RadarNeedle.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/retained/RectTransform.h"

void RadarNeedle::draw(eng::ui::DrawContext& ctx, const eng::Rect& screenRect) {
    const eng::ui::RectTransform* rt = rectTransform();
    const eng::Vec2 pivot = rt ? rt->pivot : eng::Vec2{0.5f, 0.5f};
    // Screen pixels run down; the pivot and the rotation are in UI terms (up).
    const eng::Vec2 centre{screenRect.x + pivot.x * screenRect.width, screenRect.y + (1.f - pivot.y) * screenRect.height};
    const float a = angle() * eng::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const float left = -pivot.x * screenRect.width, right = left + screenRect.width;
    const float bottom = -pivot.y * screenRect.height, top = bottom + screenRect.height;
    const eng::Vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    eng::Vec2 pos[4];
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 p = corners[i];
        pos[i] = {centre.x + p.x * c - p.y * s, centre.y - (p.x * s + p.y * c)};
    }
    const eng::Rect uv = sprite ? sprite->uv() : eng::Rect{0, 0, 1, 1};
    const eng::Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    ctx.writer.quad(sprite ? sprite->texture : nullptr, pos, uvs, drawColor(ctx.alpha));
}

float RadarNeedle::angle() const {
    // Read from where the needle's tip points, not from Euler angles, which
    // may spell a half turn about z as half turns about x and y.
    const eng::Vec3 tip = transform().localRotation() * eng::vec::up;
    return std::atan2(-tip.x, tip.y) * eng::kRad2Deg;
}
