/*
 * Draws each dialog picture as pixels on a PictureCanvas and hands back the finished image. A
 * shape is a function giving the signed distance from a point to its edge, negative inside, and a
 * paint is a function giving a colour at a point; the helpers at the top build both, and every
 * picture combines them through fill and stroke. Later calls paint over earlier ones, so shadows
 * come first and highlights last. Coordinates run right and down from the top left corner. The
 * 64-unit pictures use fixed coordinates, the others scale by the requested size.
 */
#include "content/dialogs/DialogPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/gui/PictureCanvas.h"

namespace content::DialogPictures {

namespace {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;
using Distance = PictureCanvas::Distance;

constexpr float kPi = 3.14159265f;
const Color kWhite{1, 1, 1, 1};
const Color kShadow{0, 0, 0, 0.35f};

// Signed distance to a closed polygon (negative inside).
Distance polygon(std::vector<Vec2> pts) {
    return [pts](Vec2 p) {
        float d = glm::dot(p - pts[0], p - pts[0]);
        float s = 1.f;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
            const Vec2 e = pts[j] - pts[i], w = p - pts[i];
            // The clamp keeps the nearest point on the edge itself; without it, the distance would
            // be taken to the endless line through both corners.
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            // One end is tested with >= and the other with <, so a corner exactly level with p is
            // counted for one of its two edges, not both. Each crossing to one side of p flips the
            // sign, and an odd number of flips leaves it negative, meaning inside.
            const bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step, alternating radii: i = 0 gives c + (0,
        // -outer), i = 1 the first notch at the inner radius.
        const float a = -kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// The shape turned by `radians` about `centre`.
Distance rotated(Distance d, Vec2 centre, float radians) {
    const float c = std::cos(-radians), s = std::sin(-radians);
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        return d(centre + Vec2(c * q.x - s * q.y, s * q.x + c * q.y));
    };
}

// The larger distance is negative only where both are, which is the overlap.
Distance intersect(Distance a, Distance b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Distance box(Vec2 min, Vec2 max) { return P::roundRect(min, max, 0); }

// A radial falloff painted over a circle.
P::Paint radial(Vec2 centre, float radius, Color c, float power) {
    return [=](Vec2 p) {
        const float d = std::clamp(glm::length(p - centre) / radius, 0.f, 1.f);
        return Color(c.r, c.g, c.b, c.a * std::pow(1.f - d, power));
    };
}

}  // namespace

eng::Image card() {
    PictureCanvas c(64);
    const Vec2 lo{2, 2}, hi{62, 62};
    c.fill(P::roundRect(lo, hi, 16), P::vertical(2, 62, {0.11f, 0.15f, 0.25f, 0.97f}, {0.05f, 0.07f, 0.13f, 0.98f}));
    // The rim is inset by 0.75, half its width, and its radius shrinks by the same amount. Both
    // outlines therefore share corner centres: 2 + 16 = 18 and 2.75 + 15.25 = 18.
    c.stroke(P::roundRect(lo + Vec2(0.75f), hi - Vec2(0.75f), 15.25f), 1.5f, {0.6f, 0.75f, 1.f, 0.38f});
    return c.take();
}

eng::Image band() {
    PictureCanvas c(64);
    // Uniting with a square-cornered lower half fills in the bottom corners, so the band meets the
    // card below it in a straight line.
    const Distance shape = P::unite(P::roundRect({2, 2}, {62, 62}, 16), box({2, 32}, {62, 62}));
    c.fill(shape, P::vertical(2, 62, kWhite, {0.78f, 0.78f, 0.78f, 1}));
    // A gloss on the upper half reads as a lit surface under any tint.
    c.fill(P::roundRect({4, 4}, {60, 30}, 14), P::vertical(4, 30, {1, 1, 1, 0.22f}, {1, 1, 1, 0}));
    return c.take();
}

eng::Image pill() {
    PictureCanvas c(64);
    // The shadow has the body's size but sits 3 units lower, so only a strip from y = 59 to 62
    // shows along the bottom.
    c.fill(P::roundRect({2, 5}, {62, 62}, 21), kShadow);
    c.fill(P::roundRect({2, 2}, {62, 59}, 21), P::vertical(2, 59, kWhite, {0.74f, 0.74f, 0.74f, 1}));
    c.fill(P::roundRect({6, 5}, {58, 28}, 14), P::vertical(5, 28, {1, 1, 1, 0.35f}, {1, 1, 1, 0}));
    return c.take();
}

eng::Image outlinePill() {
    PictureCanvas c(64);
    // Same outer bounds as the body of pill(), so both button looks cover the same area for one
    // element size.
    c.fill(P::roundRect({2, 2}, {62, 59}, 21), {1, 1, 1, 0.08f});
    c.stroke(P::roundRect({3, 3}, {61, 58}, 20), 2.f, {1, 1, 1, 0.85f});
    return c.take();
}

eng::Image glow(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    // The falloff reaches zero exactly at the canvas edge, so no outline of the square shows.
    c.fill(P::circle(Vec2(n / 2), n / 2), radial(Vec2(n / 2), n / 2, kWhite, 2.f));
    return c.take();
}

eng::Image ring(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 m(n / 2);
    // A faint halo under the solid ring. It fades over 0.07n either side of the centre line, so it
    // ends at 0.43n + 0.07n = 0.5n, right at the canvas edge.
    c.fill(P::ring(m, n * 0.43f, n * 0.14f), [=](Vec2 p) {
        const float d = std::abs(glm::length(p - m) - n * 0.43f) / (n * 0.07f);
        return Color(1, 1, 1, 0.35f * std::max(0.f, 1.f - d));
    });
    c.fill(P::ring(m, n * 0.43f, n * 0.055f), kWhite);
    return c.take();
}

eng::Image pointer(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    c.fill(P::triangle({n * 0.15f, n * 0.25f}, {n * 0.85f, n * 0.25f}, {n * 0.5f, n * 0.8f}), kWhite);
    return c.take();
}

eng::Image coin(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 m(n / 2);
    // Shifted down by 0.03n, the shadow reaches 0.49n below the middle and still fits the canvas.
    c.fill(P::circle(m + Vec2(0, n * 0.03f), n * 0.46f), {0, 0, 0, 0.3f});
    c.fill(P::circle(m, n * 0.46f), P::vertical(0, n, {0.99f, 0.78f, 0.22f, 1}, {0.8f, 0.5f, 0.06f, 1}));
    // The face is shaded dark to light, opposite to the rim, which makes it look sunk into the
    // coin.
    c.fill(P::circle(m, n * 0.36f), P::vertical(0, n, {0.93f, 0.62f, 0.1f, 1}, {1.f, 0.86f, 0.38f, 1}));
    c.fill(polygon(starPoints(m, n * 0.22f, n * 0.095f)), {1.f, 0.95f, 0.7f, 1});
    c.fill(P::roundRect({n * 0.22f, n * 0.14f}, {n * 0.5f, n * 0.26f}, n * 0.06f), {1, 1, 1, 0.45f});
    return c.take();
}

eng::Image star(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    // The centre sits below the middle because a five-pointed star reaches less far down than up:
    // the top tip is at 0.05n, the lower tips at about 0.92n.
    c.fill(polygon(starPoints(Vec2(n / 2, n * 0.53f), n * 0.48f, n * 0.2f)), kWhite);
    return c.take();
}

eng::Image knob(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 m(n / 2);
    c.fill(P::circle(m + Vec2(0, n * 0.05f), n * 0.42f), kShadow);
    c.fill(P::circle(m, n * 0.4f), P::vertical(0, n, kWhite, {0.82f, 0.86f, 0.92f, 1}));
    c.stroke(P::circle(m, n * 0.4f), n * 0.04f, {0.2f, 0.45f, 0.95f, 1});
    return c.take();
}

eng::Image check(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const float t = n * 0.14f;
    // Both strokes share the corner point and are united into one shape, so the joint is painted
    // once.
    c.fill(P::unite(P::segment({n * 0.22f, n * 0.52f}, {n * 0.42f, n * 0.72f}, t),
                    P::segment({n * 0.42f, n * 0.72f}, {n * 0.8f, n * 0.3f}, t)),
           kWhite);
    return c.take();
}

eng::Image bar(int width, int height) {
    PictureCanvas c(width, height);
    const float h = float(height);
    // The radius is half of the inset height, which makes the ends full half circles: a height of
    // 32 gives a box from 1 to 31 and a radius of 15.
    c.fill(P::roundRect({1, 1}, {float(width) - 1, h - 1}, h / 2 - 1), P::vertical(0, h, kWhite, {0.8f, 0.8f, 0.8f, 1}));
    return c.take();
}

// Each case lays out its icon in fractions of the size. Parts painted in the same white may
// overlap freely, since the seams don't show.
eng::Image icon(Icon which, int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const float line = n * 0.085f;
    switch (which) {
        case Icon::Siren: {
            const float base = n * 0.74f;
            // Cutting everything below base off the circle leaves the lamp's dome.
            c.fill(P::subtract(P::circle({n / 2, base}, n * 0.24f), box({0, base}, {n, n})), kWhite);
            c.fill(P::roundRect({n * 0.18f, base}, {n * 0.82f, base + n * 0.1f}, n * 0.03f), kWhite);
            // Five rays fan out from -1.1 to 1.1 radians, with 0 straight up. They start at 0.34n
            // from the dome's centre, 0.1n clear of its 0.24n radius.
            for (int i = -2; i <= 2; ++i) {
                const float a = float(i) * 0.55f;
                const Vec2 d{std::sin(a), -std::cos(a)};
                const Vec2 from = Vec2(n / 2, base) + d * (n * 0.34f);
                c.fill(P::segment(from, from + d * (n * 0.1f), line * 0.8f), kWhite);
            }
            break;
        }
        case Icon::Fuel: {
            const Distance body = P::roundRect({n * 0.2f, n * 0.18f}, {n * 0.58f, n * 0.86f}, n * 0.06f);
            const Distance window = P::roundRect({n * 0.28f, n * 0.27f}, {n * 0.5f, n * 0.45f}, n * 0.03f);
            // The window is cut out, not painted, so whatever lies behind the icon shows through
            // it.
            c.fill(P::subtract(body, window), kWhite);
            c.fill(P::unite(P::segment({n * 0.58f, n * 0.32f}, {n * 0.72f, n * 0.4f}, line * 0.7f),
                            P::segment({n * 0.72f, n * 0.4f}, {n * 0.72f, n * 0.72f}, line * 0.7f)),
                   kWhite);
            c.fill(P::segment({n * 0.72f, n * 0.72f}, {n * 0.82f, n * 0.62f}, line * 0.7f), kWhite);
            c.fill(P::roundRect({n * 0.14f, n * 0.84f}, {n * 0.64f, n * 0.9f}, n * 0.02f), kWhite);
            break;
        }
        case Icon::Warning: {
            const Distance tri = P::triangle({n * 0.5f, n * 0.14f}, {n * 0.9f, n * 0.84f}, {n * 0.1f, n * 0.84f});
            // Lowering the distance moves the edge outwards by a quarter of the line width, about
            // 2.7 pixels at size 128.
            c.fill([tri, line](Vec2 p) { return tri(p) - line * 0.25f; }, kWhite);
            // The mark is dark: it stays legible whatever tint the icon takes.
            c.fill(P::segment({n * 0.5f, n * 0.38f}, {n * 0.5f, n * 0.6f}, line), {0.1f, 0.1f, 0.12f, 1});
            c.fill(P::circle({n * 0.5f, n * 0.72f}, line * 0.6f), {0.1f, 0.1f, 0.12f, 1});
            break;
        }
        case Icon::Pause:
            c.fill(P::roundRect({n * 0.26f, n * 0.2f}, {n * 0.42f, n * 0.8f}, n * 0.04f), kWhite);
            c.fill(P::roundRect({n * 0.58f, n * 0.2f}, {n * 0.74f, n * 0.8f}, n * 0.04f), kWhite);
            break;
        case Icon::Trophy: {
            // The bowl is a circle cut flat at 0.16n. The box united with it below gives straight
            // sides down to 0.3n, where the circle is at its widest and equally wide (0.22n to
            // 0.78n).
            const Distance cup = intersect(P::circle({n / 2, n * 0.3f}, n * 0.28f), box({0, n * 0.16f}, {n, n}));
            c.fill(P::unite(cup, box({n * 0.22f, n * 0.16f}, {n * 0.78f, n * 0.3f})), kWhite);
            c.fill(P::ring({n * 0.22f, n * 0.34f}, n * 0.1f, line * 0.7f), kWhite);
            c.fill(P::ring({n * 0.78f, n * 0.34f}, n * 0.1f, line * 0.7f), kWhite);
            c.fill(box({n * 0.45f, n * 0.56f}, {n * 0.55f, n * 0.72f}), kWhite);
            c.fill(P::roundRect({n * 0.3f, n * 0.72f}, {n * 0.7f, n * 0.84f}, n * 0.03f), kWhite);
            break;
        }
    }
    return c.take();
}

// Selection changes the gradient, the rim's width and the symbol's colour. These colours are baked
// in, so each kind needs one picture per state.
eng::Image controlTile(ControlKind kind, bool selected, int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 lo(n * 0.04f), hi(n * 0.96f);
    const float r = n * 0.18f;
    c.fill(P::roundRect(lo + Vec2(0, n * 0.02f), hi + Vec2(0, n * 0.02f), r), kShadow);
    if (selected)
        c.fill(P::roundRect(lo, hi, r), P::vertical(lo.y, hi.y, {0.25f, 0.56f, 1.f, 1}, {0.1f, 0.32f, 0.85f, 1}));
    else
        c.fill(P::roundRect(lo, hi, r), P::vertical(lo.y, hi.y, {0.17f, 0.2f, 0.28f, 0.96f}, {0.1f, 0.12f, 0.18f, 0.96f}));
    c.stroke(P::roundRect(lo, hi, r), n * (selected ? 0.03f : 0.015f), selected ? Color(1, 1, 1, 0.9f) : Color(1, 1, 1, 0.18f));
    const Color ink = selected ? kWhite : Color(0.62f, 0.67f, 0.78f, 1);
    const Vec2 m(n / 2);
    const float line = n * 0.065f;
    switch (kind) {
        case ControlKind::Buttons: {
            // dir mirrors the arrow about the middle: -1 puts its base at 0.42n and its tip at
            // 0.16n, 1 puts them at 0.58n and 0.84n.
            auto arrow = [&](float dir) {
                const float x = n * 0.5f + dir * n * 0.08f;
                c.fill(P::triangle({x, n * 0.3f}, {x, n * 0.7f}, {x + dir * n * 0.26f, n * 0.5f}), ink);
            };
            arrow(-1.f);
            arrow(1.f);
            break;
        }
        case ControlKind::Wheel: {
            c.fill(P::ring(m, n * 0.27f, line), ink);
            c.fill(P::circle(m, n * 0.08f), ink);
            c.fill(P::segment(m, m + Vec2(-n * 0.26f, -n * 0.03f), line * 0.9f), ink);
            c.fill(P::segment(m, m + Vec2(n * 0.26f, -n * 0.03f), line * 0.9f), ink);
            c.fill(P::segment(m, m + Vec2(0, n * 0.26f), line * 0.9f), ink);
            break;
        }
        case ControlKind::Gyro: {
            // The phone leans about 20 degrees to the left. The dot below must turn by the same
            // angle about the same centre to stay on it.
            const Distance phone = rotated(P::roundRect(m - Vec2(n * 0.12f, n * 0.22f), m + Vec2(n * 0.12f, n * 0.22f), n * 0.04f), m, -0.35f);
            c.stroke(phone, line * 0.8f, ink);
            c.fill(rotated(P::circle(m + Vec2(0, n * 0.16f), n * 0.02f), m, -0.35f), ink);
            // Two arcs around it say "tilt".
            const Distance arcs = P::ring(m, n * 0.34f, line * 0.7f);
            // The boxes keep two pieces of one ring. They and the arrowheads mirror each other
            // through the centre: y from 0.2n to 0.56n on the left becomes 0.44n to 0.8n on the
            // right.
            c.fill(intersect(arcs, box({0, n * 0.2f}, {n * 0.3f, n * 0.56f})), ink);
            c.fill(intersect(arcs, box({n * 0.7f, n * 0.44f}, {n, n * 0.8f})), ink);
            c.fill(P::triangle({n * 0.1f, n * 0.24f}, {n * 0.26f, n * 0.22f}, {n * 0.2f, n * 0.1f}), ink);
            c.fill(P::triangle({n * 0.9f, n * 0.76f}, {n * 0.74f, n * 0.78f}, {n * 0.8f, n * 0.9f}), ink);
            break;
        }
    }
    return c.take();
}

}  // namespace content::DialogPictures
