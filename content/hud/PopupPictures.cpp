/*
 * Draws the popup, celebration and empty-tank pictures as layers of signed-distance shapes. Each
 * builder makes its own PictureCanvas, fills and strokes it from back to front and hands the
 * result out through take(), so calls share no state. Lengths are fractions of the picture's size,
 * or of the height for the button, which keeps the proportions at another resolution. y runs
 * downwards, so a positive y offset drops a shadow.
 */
#include "content/hud/PopupPictures.h"

#include <algorithm>
#include <cmath>

#include "content/hud/HudPaint.h"

namespace content::PopupPictures {

namespace {
using eng::Color;
using eng::Vec2;
using P = PictureCanvas;
using namespace content::hud;

// Fades from the full alpha of c at the centre to nothing at radius. The falloff is squared, so
// half-way out an alpha of 0.8 is already down to 0.8 * 0.5 * 0.5 = 0.2. The lambda copies its
// values because the paint is used after this function has returned.
Paint glow(Vec2 centre, float radius, const Color& c) {
    return [=](Vec2 p) {
        const float d = std::clamp(1.f - glm::length(p - centre) / radius, 0.f, 1.f);
        return Color(c.r, c.g, c.b, c.a * d * d);
    };
}
}  // namespace

// The corners scale with size but the nine-slice border does not. At 96 a corner ends at 0.06 * 96
// + 0.22 * 96 = 26.9 pixels, within the 32 of kPanelBorder; at 128 it would reach 35.8 and run
// into the stretched part, so a larger size needs a larger border.
eng::Image panel(const Color& rim, int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 min(n * 0.06f), max(n * 0.94f);
    const float radius = n * 0.22f;
    c.fill(P::roundRect(min + Vec2(0, n * 0.02f), max + Vec2(0, n * 0.02f), radius), kShadow);
    c.fill(P::roundRect(min, max, radius), P::vertical(min.y, max.y, Color(0.13f, 0.16f, 0.24f, 0.93f), Color(0.04f, 0.05f, 0.09f, 0.95f)));
    c.stroke(P::roundRect(min, max, radius), n * 0.035f, rim);
    // Moving the highlight in by 0.05 n and cutting its radius by the same amount keeps its
    // corners concentric with the rim's.
    c.stroke(P::roundRect(min + Vec2(n * 0.05f), max - Vec2(n * 0.05f), radius - n * 0.05f), n * 0.012f, Color(1, 1, 1, 0.18f));
    return c.take();
}

eng::Image button(const Color& top, const Color& bottom, int width, int height) {
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height);
    const Vec2 min(h * 0.06f), max(w - h * 0.06f, h * 0.9f);
    const float radius = (max.y - min.y) * 0.5f;
    c.fill(P::roundRect(min + Vec2(0, h * 0.05f), max + Vec2(0, h * 0.05f), radius), kShadow);
    c.fill(P::roundRect(min, max, radius), P::vertical(min.y, max.y, top, bottom));
    const float midY = (min.y + max.y) * 0.5f;
    c.fill(P::roundRect(min + Vec2(h * 0.08f), Vec2(max.x - h * 0.08f, midY), radius - h * 0.08f),
           P::vertical(min.y, midY, Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0.05f)));
    c.stroke(P::roundRect(min, max, radius), h * 0.035f, Color(1, 1, 1, 0.7f));
    return c.take();
}

eng::Image starIcon(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 mid(n * 0.5f, n * 0.52f);
    c.fill(P::circle(mid, n * 0.5f), glow(mid, n * 0.5f, Color(1.f, 0.8f, 0.25f, 0.8f)));
    // Reading the star from a point 0.025 n higher makes it appear that much lower; the cup's
    // shadow is shifted the same way.
    c.fill([&](Vec2 p) { return star(mid, n * 0.36f)(p - Vec2(0, n * 0.025f)); }, kShadow);
    c.fill(star(mid, n * 0.36f), gold(mid - Vec2(n * 0.36f), mid + Vec2(n * 0.36f)));
    c.stroke(star(mid, n * 0.36f), n * 0.018f, Color(1.f, 0.97f, 0.8f, 0.9f));
    c.fill(star(mid, n * 0.14f), Color(1, 1, 0.9f, 0.55f));
    return c.take();
}

eng::Image trophyIcon(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    c.fill(P::circle({n * 0.5f, n * 0.42f}, n * 0.5f), glow({n * 0.5f, n * 0.42f}, n * 0.5f, Color(1.f, 0.85f, 0.3f, 0.7f)));
    const Vec2 lo(n * 0.2f, n * 0.12f), hi(n * 0.8f, n * 0.9f);
    const Paint metalGold = gold(lo, hi);
    // Cup: a bowl (circle cut at its top) on a stem and a base; handles as rings.
    const Distance bowl = P::unite(intersect(P::circle({n * 0.5f, n * 0.28f}, n * 0.24f), [=](Vec2 p) { return n * 0.2f - p.y; }),
                                   P::roundRect({n * 0.26f, n * 0.16f}, {n * 0.74f, n * 0.3f}, n * 0.02f));
    // Each ring keeps just its outer side, left of 0.3 n or right of 0.7 n, which still reaches
    // past the bowl's edge at 0.26 n and so joins the cup.
    const Distance handles = P::unite(intersect(P::ring({n * 0.27f, n * 0.32f}, n * 0.1f, n * 0.04f), [=](Vec2 p) { return p.x - n * 0.3f; }),
                                      intersect(P::ring({n * 0.73f, n * 0.32f}, n * 0.1f, n * 0.04f), [=](Vec2 p) { return n * 0.7f - p.x; }));
    const Distance stem = P::roundRect({n * 0.45f, n * 0.5f}, {n * 0.55f, n * 0.68f}, n * 0.02f);
    const Distance base = P::unite(P::roundRect({n * 0.33f, n * 0.68f}, {n * 0.67f, n * 0.76f}, n * 0.02f),
                                   P::roundRect({n * 0.27f, n * 0.76f}, {n * 0.73f, n * 0.86f}, n * 0.025f));
    // As one shape the parts share a single shadow and a single gold gradient. The bowl's circle
    // reaches down to 0.28 + 0.24 = 0.52 of n, past the stem's top at 0.5, so the two join without
    // a gap.
    const Distance cup = P::unite(P::unite(bowl, handles), P::unite(stem, base));
    c.fill([&](Vec2 p) { return cup(p - Vec2(0, n * 0.02f)); }, kShadow);
    c.fill(cup, metalGold);
    c.fill(star({n * 0.5f, n * 0.31f}, n * 0.1f), Color(1.f, 0.98f, 0.85f, 0.95f));
    c.fill(P::roundRect({n * 0.37f, n * 0.79f}, {n * 0.63f, n * 0.83f}, n * 0.01f), Color(0.45f, 0.25f, 0.02f, 0.7f));
    return c.take();
}

// The window is cut out of the pump body, not painted on it, so the red disc shows through.
eng::Image emptyTankIcon(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Color white{1, 1, 1, 0.95f};
    c.fill(P::circle({n * 0.5f, n * 0.5f}, n * 0.46f), P::vertical(n * 0.04f, n * 0.96f, Color(0.95f, 0.25f, 0.2f, 1), Color(0.6f, 0.06f, 0.05f, 1)));
    c.stroke(P::circle({n * 0.5f, n * 0.5f}, n * 0.46f), n * 0.035f, Color(1, 1, 1, 0.8f));
    // Pump body with its window, a hose, and a drop.
    c.fill(P::subtract(P::roundRect({n * 0.28f, n * 0.26f}, {n * 0.56f, n * 0.74f}, n * 0.04f),
                       P::roundRect({n * 0.33f, n * 0.31f}, {n * 0.51f, n * 0.44f}, n * 0.02f)),
           white);
    c.fill(P::roundRect({n * 0.24f, n * 0.7f}, {n * 0.6f, n * 0.76f}, n * 0.015f), white);
    c.fill(P::unite(P::segment({n * 0.56f, n * 0.36f}, {n * 0.7f, n * 0.42f}, n * 0.045f),
                    P::segment({n * 0.7f, n * 0.42f}, {n * 0.7f, n * 0.6f}, n * 0.045f)),
           white);
    c.fill(P::circle({n * 0.7f, n * 0.63f}, n * 0.04f), white);
    return c.take();
}

}  // namespace content::PopupPictures
