#include "content/gui/MinimapPictures.h"

#include <algorithm>

#include "content/gui/PictureCanvas.h"

namespace content::MinimapPictures {

namespace {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;

const Color kShadow{0, 0, 0, 0.4f};
const Color kWhite{1, 1, 1, 1};
const Color kGlassTop{0.16f, 0.19f, 0.25f, 0.9f};
const Color kGlassBottom{0.05f, 0.06f, 0.09f, 0.95f};
const Color kOutline{1, 1, 1, 0.78f};
// The orange the mission texts are marked with.
const Color kMissionLight{1.f, 0.66f, 0.18f, 1};
const Color kMissionDark{0.9f, 0.42f, 0.05f, 1};

P::Distance offset(P::Distance shape, Vec2 by) {
    return [shape, by](Vec2 p) { return shape(p - by); };
}

}  // namespace

eng::Image carArrow(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 tip{0.5f * n, 0.08f * n}, left{0.17f * n, 0.9f * n}, right{0.83f * n, 0.9f * n}, notch{0.5f * n, 0.68f * n};
    // A head with a notch cut from its base: the heading reads at a glance even when tiny.
    const P::Distance arrow = P::subtract(P::triangle(tip, left, right),
                                          P::triangle(notch, notch + (left - notch) * 3.f, notch + (right - notch) * 3.f));
    const float rim = 0.07f * n;
    c.fill(offset([arrow, rim](Vec2 p) { return arrow(p) - rim; }, Vec2(0, 0.035f * n)), kShadow);
    c.fill([arrow, rim](Vec2 p) { return arrow(p) - rim; }, kWhite);
    c.fill(arrow, P::vertical(tip.y, left.y, Color(0.3f, 0.62f, 1.f, 1), Color(0.06f, 0.3f, 0.86f, 1)));
    // The right half a shade darker, lit from the left like the other controls.
    const float mid = 0.5f * n;
    c.fill([arrow, mid](Vec2 p) { return std::max(arrow(p), mid - p.x); }, Color(0.02f, 0.12f, 0.45f, 0.35f));
    return c.take();
}

eng::Image missionBadge(int size) {
    PictureCanvas c(size);
    const float n = float(size);
    // Centred where the marker's number sits, a little above the middle.
    const Vec2 centre{0.5f * n, 0.46f * n};
    c.fill(P::circle(centre + Vec2(0, 0.04f * n), 0.44f * n), kShadow);
    c.fill(P::circle(centre, 0.44f * n), kWhite);
    c.fill(P::circle(centre, 0.39f * n), P::vertical(centre.y - 0.39f * n, centre.y + 0.39f * n, kMissionLight, kMissionDark));
    c.fill(P::circle(centre, 0.31f * n), P::vertical(centre.y - 0.31f * n, centre.y + 0.31f * n, kGlassTop, kGlassBottom));
    return c.take();
}

eng::Image mapFrame(int size, int border) {
    PictureCanvas c(size);
    const float n = float(size), b = float(std::clamp(border, 2, size / 2 - 1));
    const P::Distance band = P::subtract(P::roundRect({0, 0}, {n, n}, 0.f), P::roundRect({b, b}, {n - b, n - b}, 0.f));
    c.fill(band, P::vertical(0, n, kGlassTop, kGlassBottom));
    c.stroke(P::roundRect({b - 1.f, b - 1.f}, {n - b + 1.f, n - b + 1.f}, 0.f), 2.f, kOutline);
    c.stroke(P::roundRect({0.5f, 0.5f}, {n - 0.5f, n - 0.5f}, 0.f), 1.f, Color(0, 0, 0, 0.5f));
    return c.take();
}

}  // namespace content::MinimapPictures
