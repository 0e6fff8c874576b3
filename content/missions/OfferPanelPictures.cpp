/*
 * Draws the panel's pictures in code by filling and stroking shapes on a square PictureCanvas.
 * Later fills paint over earlier ones, so each function works from back to front and ends by
 * taking the finished image. Measures are fractions of the edge length n, which lets a picture be
 * made at any size; the rounded panel's radius is the exception, being in pixels. Y grows
 * downwards.
 */
#include "content/missions/OfferPanelPictures.h"

#include <cmath>

#include "content/gui/PictureCanvas.h"

namespace content::OfferPanelPictures {

namespace {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;

// A five-pointed star as the union of five thin triangles from the centre.
P::Distance star(Vec2 centre, float outer, float inner) {
    P::Distance shape;
    for (int k = 0; k < 5; ++k) {
        // Steps of 72 degrees starting at -90, which is straight up: k = 0 gives the top tip and k
        // = 1 the one at -18 degrees. The inner corners lie 36 degrees to either side of each tip.
        const float a = float(k) * 1.2566371f - 1.5707963f;  // from the top, clockwise on screen
        const Vec2 tip = centre + Vec2(std::cos(a), std::sin(a)) * outer;
        const Vec2 left = centre + Vec2(std::cos(a - 0.6283185f), std::sin(a - 0.6283185f)) * inner;
        const Vec2 right = centre + Vec2(std::cos(a + 0.6283185f), std::sin(a + 0.6283185f)) * inner;
        P::Distance arm = P::unite(P::triangle(left, tip, centre), P::triangle(centre, tip, right));
        // shape starts out empty, so the first arm is taken as it is and later ones are joined to
        // it.
        shape = shape ? P::unite(shape, arm) : arm;
    }
    return shape;
}

// The pointer's badge: a soft shadow, a red disc with a light rim.
void badge(PictureCanvas& c, float n) {
    const Vec2 mid{n * 0.5f, n * 0.5f};
    c.fill(P::circle(mid + Vec2(0, n * 0.02f), n * 0.36f), Color(0, 0, 0, 0.35f));
    // The gradient runs exactly over the disc, from 0.5 - 0.34 = 0.16 to 0.84 of the height.
    c.fill(P::circle(mid, n * 0.34f), P::vertical(n * 0.16f, n * 0.84f, Color(1, 0.3f, 0.25f, 1), Color(0.7f, 0.04f, 0.06f, 1)));
    c.stroke(P::circle(mid, n * 0.34f), n * 0.035f, Color(1, 1, 1, 0.95f));
}

}  // namespace

// White, so that a tint gives the final colour. The radius must not exceed kRoundedPanelBorder, or
// the corner arcs would reach into the stretched part when sliced.
eng::Image roundedPanel(int size, float radius) {
    PictureCanvas c(size);
    c.fill(P::roundRect(Vec2(0), Vec2(float(size)), radius), Color(1, 1, 1, 1));
    return c.take();
}

eng::Image coin(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 mid{n * 0.5f, n * 0.5f};
    c.fill(P::circle(mid + Vec2(0, n * 0.03f), n * 0.44f), Color(0.45f, 0.28f, 0.02f, 0.6f));
    c.fill(P::circle(mid, n * 0.44f), P::vertical(n * 0.06f, n * 0.94f, Color(1, 0.9f, 0.4f, 1), Color(0.86f, 0.55f, 0.05f, 1)));
    c.stroke(P::circle(mid, n * 0.34f), n * 0.04f, Color(0.72f, 0.43f, 0.02f, 0.9f));
    c.fill(star(mid, n * 0.24f, n * 0.1f), Color(1, 0.97f, 0.78f, 1));
    // A glint on the upper left.
    c.fill(P::circle(mid - Vec2(n * 0.17f, n * 0.19f), n * 0.06f), Color(1, 1, 1, 0.7f));
    return c.take();
}

eng::Image siren(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const float baseY = n * 0.7f;
    // Cuts away everything below baseY, leaving the upper half of a circle that stands on the
    // base.
    auto dome = [&](float cx) { return P::subtract(P::circle({cx, baseY}, n * 0.2f), P::roundRect({0, baseY}, {n, n}, 0)); };
    // The glow fades from alpha 0.4 at its centre to 0 at the rim; max keeps samples beyond the
    // rim from going negative. Both glows come before the domes so they stay behind them.
    c.fill(P::circle({n * 0.3f, baseY - n * 0.1f}, n * 0.3f), [&](Vec2 p) {
        return Color(1, 0.25f, 0.2f, 0.4f * std::max(0.f, 1 - glm::length(p - Vec2(n * 0.3f, baseY - n * 0.1f)) / (n * 0.3f)));
    });
    c.fill(P::circle({n * 0.7f, baseY - n * 0.1f}, n * 0.3f), [&](Vec2 p) {
        return Color(0.3f, 0.5f, 1, 0.4f * std::max(0.f, 1 - glm::length(p - Vec2(n * 0.7f, baseY - n * 0.1f)) / (n * 0.3f)));
    });
    c.fill(dome(n * 0.3f), Color(1, 0.22f, 0.18f, 1));
    c.fill(dome(n * 0.7f), Color(0.25f, 0.5f, 1, 1));
    c.fill(P::roundRect({n * 0.06f, baseY}, {n * 0.94f, baseY + n * 0.12f}, n * 0.04f), Color(0.95f, 0.95f, 0.97f, 1));
    // Three rays fan out at -0.55, 0 and 0.55 radians from vertical. The middle one runs from
    // 0.36n up to 0.2n.
    for (int i = -1; i <= 1; ++i) {
        const float a = float(i) * 0.55f;
        const Vec2 d{std::sin(a), -std::cos(a)};
        const Vec2 from{n * 0.5f, baseY - n * 0.3f};
        c.fill(P::segment(from + d * (n * 0.04f), from + d * (n * 0.2f), n * 0.06f), Color(1, 0.95f, 0.7f, 1));
    }
    return c.take();
}

eng::Image suspectBadge(int size) {
    PictureCanvas c(size);
    badge(c, float(size));
    return c.take();
}

eng::Image suspectPointer(bool right, int size) {
    PictureCanvas c(size);
    const float n = float(size);
    badge(c, n);
    // A pointed tab on the side the suspect is on, then a white chevron.
    const float dir = right ? 1.f : -1.f;
    const Vec2 mid{n * 0.5f, n * 0.5f};
    const Vec2 tip = mid + Vec2(dir * n * 0.48f, 0);
    // dir mirrors the tab and the chevron. For the right side the tab's base is at 0.78n, inside
    // the disc's edge at 0.84n, so no gap shows, and its tip is at 0.98n.
    c.fill(P::triangle(mid + Vec2(dir * n * 0.28f, -n * 0.16f), tip, mid + Vec2(dir * n * 0.28f, n * 0.16f)),
           Color(0.85f, 0.08f, 0.1f, 1));
    const Vec2 point = mid + Vec2(dir * n * 0.13f, 0), back = mid - Vec2(dir * n * 0.08f, 0);
    const float t = n * 0.065f;
    c.fill(P::unite(P::segment(back + Vec2(0, -n * 0.17f), point, t), P::segment(back + Vec2(0, n * 0.17f), point, t)),
           Color(1, 1, 1, 1));
    return c.take();
}

}  // namespace content::OfferPanelPictures
