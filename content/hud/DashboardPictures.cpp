/*
 * Draws the speed plate, the fuel gauge and the rank button from distance shapes. Each picture
 * function makes its own canvas, lays shapes on it from back to front and hands the image out with
 * take(), so the order of the fill and stroke calls decides what covers what. Sizes follow the
 * width or height passed in, with pixel floors on thin lines. The gauge is split into a frame and
 * a fill that agree through kSlotTop and kSlotBottom: the frame leaves those rows see-through and
 * the fill paints just inside them.
 */
#include "content/hud/DashboardPictures.h"

#include <algorithm>
#include <cmath>

#include "content/hud/HudPaint.h"

namespace content::DashboardPictures {

namespace {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;
using namespace content::hud;

constexpr float kPlateAspect = 50.f / 256.f;
// Lines the panels' left edges up with the pause button's above them.
constexpr float kLeftInset = 0.036f;
const Color kIcon{1, 1, 1, 0.92f};
const Color kNeedle{1.f, 0.55f, 0.15f, 1};

// Width 512 gives 100 rows. The floor of 8 takes over on tiny widths such as 20, where the ratio
// alone would give 4.
int plateHeight(int width) { return std::max(8, int(std::lround(float(width) * kPlateAspect))); }

// A speedometer: a three-quarter dial with ticks and a needle.
void speedometerIcon(PictureCanvas& c, Vec2 mid, float r) {
    const float pi = 3.14159265f;
    const Distance dial = P::ring(mid, r * 0.82f, r * 0.16f);
    // Open at the bottom: keep what lies above a line below the centre.
    c.fill(intersect(dial, [=](Vec2 p) { return p.y - (mid.y + r * 0.45f); }), kIcon);
    // Seven ticks, 45 degrees apart: i = 0 gives 1.25 pi (lower left), i = 3 gives 0.5 pi
    // (straight up) and i = 6 gives -0.25 pi (lower right). The sine is negated because image rows
    // run down.
    for (int i = 0; i <= 6; ++i) {
        const float a = pi * (1.25f - 1.5f * float(i) / 6.f);
        const Vec2 d{std::cos(a), -std::sin(a)};
        c.fill(P::segment(mid + d * (r * 0.42f), mid + d * (r * 0.56f), r * 0.09f), Color(1, 1, 1, 0.75f));
    }
    // 63 degrees, up and to the right, which is 60 % of the way along the ticks. The hub is filled
    // after the needle so that it covers the needle's root.
    const float needle = pi * 0.35f;
    c.fill(P::segment(mid, mid + Vec2(std::cos(needle), -std::sin(needle)) * (r * 0.62f), r * 0.12f), kNeedle);
    c.fill(P::circle(mid, r * 0.14f), kIcon);
}

// A fuel pump with its hose.
void pumpIcon(PictureCanvas& c, Vec2 mid, float r) {
    // The body sits left of the centre, from -0.62 r to 0.2 r, to leave room for the hose at 0.55
    // r. Its window is cut out rather than painted, so the panel behind shows through.
    const Vec2 bodyMin = mid + Vec2(-r * 0.62f, -r * 0.7f), bodyMax = mid + Vec2(r * 0.2f, r * 0.72f);
    c.fill(P::subtract(P::roundRect(bodyMin, bodyMax, r * 0.12f),
                       P::roundRect(bodyMin + Vec2(r * 0.16f, r * 0.16f), Vec2(bodyMax.x - r * 0.16f, mid.y - r * 0.12f), r * 0.05f)),
           kIcon);
    c.fill(P::roundRect(Vec2(bodyMin.x - r * 0.12f, bodyMax.y - r * 0.12f), Vec2(bodyMax.x + r * 0.12f, bodyMax.y + r * 0.04f),
                        r * 0.04f),
           kIcon);
    const float t = r * 0.12f;
    // The two hose pieces are united before filling: the icon colour is slightly translucent, and
    // separate fills would show a brighter spot where they overlap.
    c.fill(P::unite(P::segment(Vec2(bodyMax.x, mid.y - r * 0.35f), Vec2(mid.x + r * 0.55f, mid.y - r * 0.2f), t),
                    P::segment(Vec2(mid.x + r * 0.55f, mid.y - r * 0.2f), Vec2(mid.x + r * 0.55f, mid.y + r * 0.35f), t)),
           kIcon);
    c.fill(P::circle(Vec2(mid.x + r * 0.55f, mid.y + r * 0.4f), r * 0.1f), kIcon);
}

}  // namespace

eng::Image speedPlate(int width) {
    const int height = plateHeight(width);
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height);
    glassPanel(c, Vec2(w * kLeftInset, h * 0.05f), Vec2(w - h * 0.05f, h * 0.92f), h * 0.3f);
    speedometerIcon(c, Vec2(w * 0.155f, h * 0.49f), h * 0.34f);
    // The divider closes off the icon's area; at width 512 it stands at x = 144.
    c.fill(P::segment({w * 0.282f, h * 0.24f}, {w * 0.282f, h * 0.72f}, std::max(1.5f, h * 0.025f)), Color(1, 1, 1, 0.3f));
    return c.take();
}

eng::Image fuelGaugeFrame(int width) {
    const int height = plateHeight(width);
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height);
    const Vec2 min(w * kLeftInset, h * 0.05f), max(w - h * 0.05f, h * 0.92f);
    const float radius = h * 0.3f;
    const float s = std::max(2.f, (max.y - min.y) * 0.025f);
    // The slot the fill shows through; the fill's span is fixed by the dashboard.
    const Vec2 slotMin{w * 0.2265625f, h * kSlotTop}, slotMax{w * 0.95703125f, h * kSlotBottom};
    // The slot has to be taken out of the shadow, the body and the gloss alike, or those layers
    // would darken the fill behind them; glassPanel paints them whole, so the layers are repeated
    // here. At width 512 the slot spans x 116 to 490 and y 30 to 70.
    const Distance slot = P::roundRect(slotMin, slotMax, h * 0.07f);
    const Distance body = P::subtract(P::roundRect(min, max, radius), slot);
    c.fill(P::subtract(P::roundRect(min + Vec2(0, s), max + Vec2(0, s), radius), slot), kShadow);
    c.fill(body, P::vertical(min.y, max.y, kGlassTop, kGlassBottom));
    const float midY = (min.y + max.y) * 0.5f;
    c.fill(P::subtract(P::roundRect(min + Vec2(s * 1.5f), Vec2(max.x - s * 1.5f, midY), radius - s * 1.5f), slot),
           P::vertical(min.y, midY, Color(1, 1, 1, 0.16f), Color(1, 1, 1, 0.f)));
    c.stroke(P::roundRect(min, max, radius), s, kOutline);
    // The slot: a faint glass tube over the fill, its rim, and the quarter marks.
    c.fill(slot, Color(0.02f, 0.03f, 0.05f, 0.38f));
    c.fill(P::roundRect(slotMin + Vec2(s, s), Vec2(slotMax.x - s, slotMin.y + (slotMax.y - slotMin.y) * 0.38f), h * 0.04f),
           Color(1, 1, 1, 0.2f));
    c.stroke(slot, s * 0.8f, Color(1, 1, 1, 0.55f));
    // At width 512 the marks stand at x = 209.5, 303 and 396.5. They lie above and below the slot,
    // so they never cover the level.
    for (int i = 1; i <= 3; ++i) {
        const float x = slotMin.x + (slotMax.x - slotMin.x) * float(i) * 0.25f;
        const float t = std::max(1.5f, h * 0.025f);
        c.fill(P::segment({x, slotMin.y - h * 0.1f}, {x, slotMin.y - h * 0.03f}, t), Color(1, 1, 1, 0.55f));
        c.fill(P::segment({x, slotMax.y + h * 0.03f}, {x, slotMax.y + h * 0.1f}, t), Color(1, 1, 1, 0.55f));
    }
    // A red line under the left 12 % of the slot, from x = 124 to about 161 at width 512, well
    // short of the first quarter mark.
    c.fill(P::segment({slotMin.x + h * 0.08f, slotMax.y + h * 0.05f}, {slotMin.x + (slotMax.x - slotMin.x) * 0.12f, slotMax.y + h * 0.05f},
                      std::max(2.f, h * 0.04f)),
           Color(1, 0.3f, 0.25f, 0.9f));
    pumpIcon(c, Vec2(w * 0.125f, h * 0.49f), h * 0.32f);
    return c.take();
}

eng::Image fuelGaugeFill(int height) {
    const int width = 8;
    PictureCanvas c(width, height);
    const float h = float(height);
    // Pulled in by 1.5 pixels at both ends so the bar stops within the slot: height 100 gives rows
    // 31.5 to 68.5 against the slot's 30 to 70.
    const float top = h * kSlotTop + 1.5f, bottom = h * kSlotBottom - 1.5f;
    // Wider than the picture, so its columns stay identical when stretched.
    const Distance bar = P::roundRect({-8.f, top}, {float(width) + 8.f, bottom}, 0.f);
    // The colour depends on the row alone, which keeps the columns identical. At height 100, row
    // 50 gives t = 0.5, about 23 % of the way from mid to dark. The max keeps the divisor away
    // from zero on very low pictures.
    c.fill(bar, [=](Vec2 p) {
        const float t = (p.y - top) / std::max(1.f, bottom - top);
        const Color light{0.7f, 1.f, 0.55f, 1}, mid{0.3f, 0.86f, 0.36f, 1}, dark{0.07f, 0.52f, 0.2f, 1};
        return t < 0.35f ? eng::lerpColor(light, mid, t / 0.35f) : eng::lerpColor(mid, dark, (t - 0.35f) / 0.65f);
    });
    c.fill(P::roundRect({-8.f, top + (bottom - top) * 0.12f}, {float(width) + 8.f, top + (bottom - top) * 0.3f}, 0.f),
           Color(1, 1, 1, 0.28f));
    return c.take();
}

eng::Image rankButton(bool lit, int width) {
    const int height = std::max(8, width / 2);
    PictureCanvas c(width, height);
    const float w = float(width), h = float(height);
    // Both states share this rectangle and radius, so the panel does not shift when the two
    // pictures alternate.
    const Vec2 min(h * 0.07f), max(w - h * 0.07f, h * 0.91f);
    const float radius = h * 0.2f;
    if (lit) {
        // A warm halo around the panel.
        for (int i = 4; i >= 1; --i)
            c.stroke(P::roundRect(min, max, radius), h * 0.035f * float(i), Color(1.f, 0.75f, 0.2f, 0.09f));
    }
    glassPanel(c, min, max, radius, lit ? Color(1.f, 0.82f, 0.3f, 1) : kOutline);
    if (lit) {
        // The alpha is 0.32 at the centre, 0.16 halfway to an edge and 0 at the edge. Towards the
        // corners d can exceed 1, and the clamp stops the alpha from going negative.
        c.fill(P::roundRect(min + Vec2(h * 0.05f), max - Vec2(h * 0.05f), radius * 0.8f), [=](Vec2 p) {
            const float d = glm::length((p - Vec2(w * 0.5f, h * 0.5f)) / Vec2(w * 0.5f, h * 0.5f));
            return Color(1.f, 0.72f, 0.18f, 0.32f * std::clamp(1.f - d, 0.f, 1.f));
        });
    }
    // Rising chevrons on both sides of the badge: the rank ladder.
    const Color arrows = lit ? Color(1.f, 0.85f, 0.35f, 1) : Color(1, 1, 1, 0.5f);
    // The upper chevron (i = 0) has the full colour, the lower one 55 % of its alpha: 0.5 and
    // 0.275 on the calm button.
    for (float x : {w * 0.14f, w * 0.86f})
        for (int i = 0; i < 2; ++i)
            c.fill(chevron({x, h * (0.36f + 0.2f * float(i))}, w * 0.055f, h * 0.12f, h * 0.055f),
                   i == 0 ? arrows : Color(arrows.r, arrows.g, arrows.b, arrows.a * 0.55f));
    return c.take();
}

}  // namespace content::DashboardPictures
