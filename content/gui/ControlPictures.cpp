#include "content/gui/ControlPictures.h"

#include <cmath>

#include "content/gui/PictureCanvas.h"

namespace content::ControlPictures {

namespace {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;

const Color kGlassTop{0.16f, 0.19f, 0.25f, 0.62f};
const Color kGlassBottom{0.05f, 0.06f, 0.09f, 0.72f};
const Color kOutline{1, 1, 1, 0.78f};
const Color kIcon{1, 1, 1, 0.92f};
const Color kShadow{0, 0, 0, 0.35f};

// A glass panel: drop shadow, gradient body, a highlight on its upper half, outline.
void panel(PictureCanvas& c, Vec2 min, Vec2 max, float radius, bool pressed = false) {
    const float s = std::max(2.f, (max.y - min.y) * 0.025f);
    c.fill(P::roundRect(min + Vec2(0, s), max + Vec2(0, s), radius), kShadow);
    Color top = kGlassTop, bottom = kGlassBottom;
    if (pressed) std::swap(top, bottom);
    c.fill(P::roundRect(min, max, radius), P::vertical(min.y, max.y, top, bottom));
    const float inset = s * 1.5f;
    c.fill(P::roundRect(min + Vec2(inset), Vec2(max.x - inset, (min.y + max.y) * 0.5f), radius - inset),
           P::vertical(min.y, (min.y + max.y) * 0.5f, Color(1, 1, 1, pressed ? 0.05f : 0.16f), Color(1, 1, 1, 0.f)));
    c.stroke(P::roundRect(min, max, radius), s, kOutline);
}

// A chevron pointing along `dir` (unit), centred at `at`.
void chevron(PictureCanvas& c, Vec2 at, Vec2 dir, float size, const Color& col) {
    const Vec2 side{-dir.y, dir.x};
    const Vec2 tip = at + dir * (size * 0.45f);
    const Vec2 back = at - dir * (size * 0.25f);
    const float t = size * 0.16f;
    c.fill(P::unite(P::segment(back + side * (size * 0.5f), tip, t), P::segment(back - side * (size * 0.5f), tip, t)), col);
}

}  // namespace

eng::Image lightsButton(bool lit, int size) {
    PictureCanvas c(size);
    const float n = float(size);
    panel(c, Vec2(n * 0.06f), Vec2(n * 0.94f), n * 0.22f, lit);
    // A police light bar: two domes on a base.
    const float baseY = n * 0.68f;
    const Color red = lit ? Color(1, 0.18f, 0.15f, 1) : Color(0.55f, 0.55f, 0.6f, 0.85f);
    const Color blue = lit ? Color(0.2f, 0.45f, 1, 1) : Color(0.55f, 0.55f, 0.6f, 0.85f);
    if (lit) {
        c.fill(P::circle({n * 0.32f, baseY - n * 0.1f}, n * 0.26f), [&](Vec2 p) {
            const float d = glm::length(p - Vec2(n * 0.32f, baseY - n * 0.1f)) / (n * 0.26f);
            return Color(1, 0.2f, 0.15f, 0.45f * (1 - d));
        });
        c.fill(P::circle({n * 0.68f, baseY - n * 0.1f}, n * 0.26f), [&](Vec2 p) {
            const float d = glm::length(p - Vec2(n * 0.68f, baseY - n * 0.1f)) / (n * 0.26f);
            return Color(0.25f, 0.45f, 1, 0.45f * (1 - d));
        });
    }
    auto dome = [&](float cx) {
        return P::subtract(P::circle({cx, baseY}, n * 0.17f), P::roundRect({0, baseY}, {n, n}, 0));
    };
    c.fill(dome(n * 0.32f), red);
    c.fill(dome(n * 0.68f), blue);
    c.fill(P::roundRect({n * 0.13f, baseY}, {n * 0.87f, baseY + n * 0.1f}, n * 0.035f), kIcon);
    // Rays when lit.
    if (lit)
        for (int i = -1; i <= 1; ++i) {
            const float a = float(i) * 0.5f;
            const Vec2 d{std::sin(a), -std::cos(a)};
            c.fill(P::segment(Vec2(n * 0.5f, baseY - n * 0.22f) + d * (n * 0.05f),
                              Vec2(n * 0.5f, baseY - n * 0.22f) + d * (n * 0.17f), n * 0.04f),
                   Color(1, 1, 0.85f, 0.95f));
        }
    return c.take();
}

eng::Image throttlePad(int width, int height) {
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height);
    panel(c, Vec2(w * 0.05f, w * 0.05f), Vec2(w * 0.95f, h - w * 0.05f), w * 0.22f);
    // The forward/reverse line at 35 % of the height from the bottom.
    const float line = h * 0.65f;
    c.fill(P::segment({w * 0.2f, line}, {w * 0.8f, line}, std::max(2.f, w * 0.02f)), Color(1, 1, 1, 0.5f));
    chevron(c, {w * 0.5f, line * 0.42f}, {0, -1}, w * 0.42f, Color(0.55f, 1, 0.6f, 0.95f));
    chevron(c, {w * 0.5f, line * 0.42f + w * 0.2f}, {0, -1}, w * 0.42f, Color(0.55f, 1, 0.6f, 0.55f));
    chevron(c, {w * 0.5f, line + (h - line) * 0.48f}, {0, 1}, w * 0.36f, Color(1, 0.6f, 0.5f, 0.95f));
    return c.take();
}

eng::Image steeringPad(int width, int height) {
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height);
    panel(c, Vec2(h * 0.05f), Vec2(w - h * 0.05f, h * 0.95f), h * 0.28f);
    c.fill(P::segment({w * 0.5f, h * 0.22f}, {w * 0.5f, h * 0.78f}, std::max(2.f, h * 0.025f)), Color(1, 1, 1, 0.45f));
    chevron(c, {w * 0.25f, h * 0.5f}, {-1, 0}, h * 0.5f, kIcon);
    chevron(c, {w * 0.75f, h * 0.5f}, {1, 0}, h * 0.5f, kIcon);
    return c.take();
}

eng::Image steeringWheel(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 mid(n * 0.5f);
    c.fill(P::ring(mid + Vec2(0, n * 0.015f), n * 0.4f, n * 0.1f), kShadow);
    // Rim with a leather-like gradient, three spokes and a hub.
    c.fill(P::ring(mid, n * 0.4f, n * 0.095f), P::vertical(n * 0.05f, n * 0.95f, Color(0.3f, 0.32f, 0.36f, 0.95f),
                                                        Color(0.08f, 0.09f, 0.1f, 0.95f)));
    c.stroke(P::circle(mid, n * 0.4475f), n * 0.012f, kOutline);
    c.stroke(P::circle(mid, n * 0.3525f), n * 0.01f, Color(1, 1, 1, 0.35f));
    const Color spoke{0.2f, 0.22f, 0.25f, 0.95f};
    c.fill(P::segment(mid, mid + Vec2(-n * 0.36f, n * 0.05f), n * 0.07f), spoke);
    c.fill(P::segment(mid, mid + Vec2(n * 0.36f, n * 0.05f), n * 0.07f), spoke);
    c.fill(P::segment(mid, mid + Vec2(0, n * 0.36f), n * 0.08f), spoke);
    c.fill(P::circle(mid, n * 0.11f), P::vertical(mid.y - n * 0.11f, mid.y + n * 0.11f, Color(0.35f, 0.37f, 0.42f, 1),
                                                  Color(0.12f, 0.13f, 0.15f, 1)));
    c.stroke(P::circle(mid, n * 0.11f), n * 0.01f, kOutline);
    // The top marker shows how far the wheel is turned.
    c.fill(P::roundRect({n * 0.47f, n * 0.045f}, {n * 0.53f, n * 0.15f}, n * 0.015f), Color(1, 0.75f, 0.15f, 1));
    return c.take();
}

eng::Image pauseButton(bool pressed, int size) {
    PictureCanvas c(size);
    const float n = float(size);
    panel(c, Vec2(n * 0.06f), Vec2(n * 0.94f), n * 0.24f, pressed);
    c.fill(P::roundRect({n * 0.32f, n * 0.3f}, {n * 0.45f, n * 0.7f}, n * 0.03f), kIcon);
    c.fill(P::roundRect({n * 0.55f, n * 0.3f}, {n * 0.66f, n * 0.7f}, n * 0.03f), kIcon);
    return c.take();
}

eng::Image garageButton(bool pressed, int size) {
    PictureCanvas c(size);
    const float n = float(size);
    panel(c, Vec2(n * 0.06f), Vec2(n * 0.94f), n * 0.24f, pressed);
    // A garage: a roof over a box with a roller door.
    const float t = n * 0.05f;
    c.fill(P::unite(P::segment({n * 0.22f, n * 0.46f}, {n * 0.5f, n * 0.26f}, t),
                    P::segment({n * 0.78f, n * 0.46f}, {n * 0.5f, n * 0.26f}, t)),
           kIcon);
    c.stroke(P::roundRect({n * 0.3f, n * 0.44f}, {n * 0.7f, n * 0.74f}, n * 0.02f), t * 0.8f, kIcon);
    for (int i = 0; i < 3; ++i) {
        const float y = n * (0.53f + 0.07f * float(i));
        c.fill(P::segment({n * 0.37f, y}, {n * 0.63f, y}, t * 0.6f), Color(1, 1, 1, 0.7f));
    }
    return c.take();
}

}  // namespace content::ControlPictures
