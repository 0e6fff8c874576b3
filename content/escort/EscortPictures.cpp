#include "content/escort/EscortPictures.h"

#include "content/gui/PictureCanvas.h"

namespace content::escortpictures {

namespace {
using eng::Color;
using eng::Vec2;
using P = PictureCanvas;

Color along(float t) {
    const Color red{0.92f, 0.2f, 0.15f, 1}, amber{1, 0.72f, 0.2f, 1}, green{0.3f, 0.85f, 0.4f, 1};
    return t < 0.5f ? eng::lerpColor(red, amber, t * 2) : eng::lerpColor(amber, green, (t - 0.5f) * 2);
}
}  // namespace

eng::Image gauge(int width, int height) {
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height), r = h * 0.5f - 1;
    c.fill(P::roundRect({1, 1}, {w - 1, h - 1}, r), Color(0, 0, 0, 0.55f));
    c.fill(P::roundRect({3, 3}, {w - 3, h - 3}, r - 2), [&](Vec2 p) {
        Color k = along(p.x / w);
        k.a = 0.95f;
        return k;
    });
    c.fill(P::roundRect({5, 4}, {w - 5, h * 0.45f}, r * 0.5f), Color(1, 1, 1, 0.25f));
    c.stroke(P::roundRect({1, 1}, {w - 1, h - 1}, r), 1.5f, Color(1, 1, 1, 0.5f));
    return c.take();
}

eng::Image marker(int width, int height) {
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height);
    // A pointer above the gauge, its tip on the bar's top edge.
    const Vec2 tip{w * 0.5f, h * 0.55f}, left{w * 0.12f, 3}, right{w * 0.88f, 3};
    c.fill(P::triangle(tip + Vec2(1, 1.5f), left + Vec2(1, 1.5f), right + Vec2(1, 1.5f)), Color(0, 0, 0, 0.4f));
    c.fill(P::triangle(tip, left, right), Color(1, 1, 1, 1));
    c.fill(P::segment({w * 0.5f, h * 0.5f}, {w * 0.5f, h - 2}, 3), Color(1, 1, 1, 0.95f));
    return c.take();
}

}  // namespace content::escortpictures
