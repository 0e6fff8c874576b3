/*
 * Provides the shapes and fills that the HUD pictures are composed of. A shape is a function from
 * a pixel to its signed distance, negative inside and positive outside, and a paint is a function
 * from a pixel to a colour. Both capture their arguments by value, so they can be combined and
 * kept after the call that made them.
 */
#include "content/hud/HudPaint.h"

#include <algorithm>
#include <cmath>

namespace content::hud {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;

void glassPanel(PictureCanvas& c, Vec2 min, Vec2 max, float radius, const Color& outline) {
    const float s = std::max(2.f, (max.y - min.y) * 0.025f);
    c.fill(P::roundRect(min + Vec2(0, s), max + Vec2(0, s), radius), kShadow);
    c.fill(P::roundRect(min, max, radius), P::vertical(min.y, max.y, kGlassTop, kGlassBottom));
    // The gloss is inset, and its radius shrinks by the same amount to stay parallel to the
    // panel's corners. The max covers panels whose radius is smaller than the inset.
    const float inset = s * 1.5f;
    const float midY = (min.y + max.y) * 0.5f;
    c.fill(P::roundRect(min + Vec2(inset), Vec2(max.x - inset, midY), std::max(0.f, radius - inset)),
           P::vertical(min.y, midY, Color(1, 1, 1, 0.16f), Color(1, 1, 1, 0.f)));
    c.stroke(P::roundRect(min, max, radius), s, outline);
}

Paint metal(Vec2 min, Vec2 max, const Color& light, const Color& dark) {
    return [=](Vec2 p) {
        // The minimum size avoids a division by zero for an empty box.
        const Vec2 size = glm::max(max - min, Vec2(1e-3f));
        const Vec2 t = (p - min) / size;
        // Diagonal falloff with a soft band of shine across the upper third.
        float k = std::clamp(0.55f * t.y + 0.25f * t.x, 0.f, 1.f);
        // The band peaks at 28 % of the height and pulls k towards the light tone. There, at mid
        // width, k is 0.279 - 0.35, clamped to 0: fully light. At the box's centre k stays near
        // 0.39.
        const float band = std::exp(-std::pow((t.y - 0.28f) / 0.12f, 2.f)) * 0.35f;
        k = std::clamp(k - band, 0.f, 1.f);
        return eng::lerpColor(light, dark, k);
    };
}

Distance star(Vec2 centre, float radius, float inner) {
    // Folded into one tip's wedge, then the distance to its two edges (image rows run down, so y flips).
    return [=](Vec2 q) {
        const Vec2 k1{0.809016994f, -0.587785252f};
        const Vec2 k2{-k1.x, k1.y};
        Vec2 p{std::abs(q.x - centre.x), centre.y - q.y};
        // Mirrors the point only if it lies beyond the fold line; k1 and k2 must have unit length
        // for this to be a true reflection.
        p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
        p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
        p.x = std::abs(p.x);
        p.y -= radius;
        // The edge from tip to notch for a radius of 1, with the tip as origin. For the star's
        // centre h clamps to the radius, the nearest point is the notch, and the result is -inner
        // * radius.
        const Vec2 ba = inner * Vec2(-k1.y, k1.x) - Vec2(0, 1);
        const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, radius);
        const float side = p.y * ba.x - p.x * ba.y;
        return glm::length(p - ba * h) * (side >= 0.f ? 1.f : -1.f);
    };
}

Distance chevron(Vec2 apex, float half, float rise, float thickness) {
    // The rise is added to y because rows run down, which puts the arms' ends below the apex.
    return P::unite(P::segment(apex + Vec2(-half, rise), apex, thickness), P::segment(apex, apex + Vec2(half, rise), thickness));
}

Distance intersect(Distance a, Distance b) {
    return [a, b](Vec2 p) { return std::max(a(p), b(p)); };
}

Distance polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        // Needs at least one corner. Distances stay squared until the single root at the end.
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1.f;
        // j trails i and starts at the last corner, so the closing edge is included. The 1e-6
        // floor lets a repeated corner count as a point.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            // Crossing count of a ray to the right: odd means inside.
            const bool up = p.y >= v[i].y, down = p.y < v[j].y, left = e.x * w.y > e.y * w.x;
            if ((up && down && left) || (!up && !down && !left)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Distance grow(Distance shape, float by) {
    // With by = 3, a pixel 2 outside the shape gets -1 and is now inside.
    return [shape, by](Vec2 p) { return shape(p) - by; };
}

}  // namespace content::hud
