#include "content/pursuit/ArrestPanelPictures.h"

#include <cmath>

#include "content/gui/PictureCanvas.h"

namespace content::arrestpictures {

namespace {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;

const Color kRadarGreen{0.35f, 0.95f, 0.6f, 1};

}  // namespace

eng::Image radarDial(int size) {
    PictureCanvas c(size);
    const float n = float(size), h = n * 0.5f;
    const Vec2 o{h, h};
    c.fill(P::circle(o, h - 2), [&](Vec2 p) {
        const float d = glm::length(p - o) / (h - 2);
        return Color(0.02f + 0.06f * (1 - d), 0.12f + 0.14f * (1 - d), 0.1f + 0.1f * (1 - d), 0.95f);
    });
    for (float r : {0.33f, 0.62f}) c.stroke(P::circle(o, (h - 2) * r), 1.4f, Color(kRadarGreen.r, kRadarGreen.g, kRadarGreen.b, 0.35f));
    c.fill(P::segment({h, 6}, {h, n - 6}, 1.2f), Color(kRadarGreen.r, kRadarGreen.g, kRadarGreen.b, 0.25f));
    c.fill(P::segment({6, h}, {n - 6, h}, 1.2f), Color(kRadarGreen.r, kRadarGreen.g, kRadarGreen.b, 0.25f));
    // Ticks round the rim, longer at the four quarters.
    for (int k = 0; k < 24; ++k) {
        const float a = float(k) * 15.f * eng::kDeg2Rad, len = k % 6 == 0 ? 7.f : 3.5f;
        const Vec2 dir{std::sin(a), -std::cos(a)};
        c.fill(P::segment(o + dir * (h - 4), o + dir * (h - 4 - len), 1.6f), Color(kRadarGreen.r, kRadarGreen.g, kRadarGreen.b, 0.8f));
    }
    c.stroke(P::circle(o, h - 2), 2.2f, Color(1, 1, 1, 0.7f));
    // The police car at the centre.
    c.fill(P::circle(o, n * 0.06f), Color(0.4f, 0.7f, 1, 1));
    return c.take();
}

eng::Image needle(int size) {
    PictureCanvas c(size);
    const float n = float(size), h = n * 0.5f;
    const Vec2 o{h, h}, tip{h, 5}, base{h, h * 0.7f}, shadow{1, 1.5f};
    const Vec2 left{h - n * 0.13f, base.y}, right{h + n * 0.13f, base.y};
    c.fill(P::triangle(tip + shadow, left + shadow, right + shadow), Color(0, 0, 0, 0.35f));
    c.fill(P::triangle(tip, left, right), P::vertical(tip.y, base.y, Color(1, 0.8f, 0.3f, 1), Color(1, 0.45f, 0.08f, 1)));
    c.fill(P::segment(o, base, n * 0.05f), Color(1, 0.55f, 0.12f, 0.85f));
    return c.take();
}

eng::Image barTrack(int width, int height) {
    PictureCanvas c(width, height);
    const float r = float(height) * 0.5f - 1;
    c.fill(P::roundRect({1, 1}, {float(width) - 1, float(height) - 1}, r), Color(0, 0, 0, 0.55f));
    c.stroke(P::roundRect({1, 1}, {float(width) - 1, float(height) - 1}, r), 1.5f, Color(1, 1, 1, 0.4f));
    return c.take();
}

eng::Image barFill(int width, int height) {
    PictureCanvas c(width, height);
    const float r = float(height) * 0.5f - 1;
    c.fill(P::roundRect({1, 1}, {float(width) - 1, float(height) - 1}, r),
           P::vertical(1, float(height) - 1, Color(1, 0.72f, 0.25f, 1), Color(0.93f, 0.32f, 0.08f, 1)));
    c.fill(P::roundRect({3, 2}, {float(width) - 3, float(height) * 0.45f}, r * 0.6f), Color(1, 1, 1, 0.28f));
    return c.take();
}

}  // namespace content::arrestpictures
