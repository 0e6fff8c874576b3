/*
 * Draws a rank badge in two steps: styleOf turns the index into a small style record, and
 * rankBadge paints that record in layers, from the shadow up through rim, field and gloss to the
 * insignia and the outline. Later layers cover earlier ones, so the order of the fills is part of
 * the picture. The drawing helpers take the canvas by reference and add to it. Lengths are
 * fractions of the side n, and y runs downwards.
 */
#include "content/hud/RankBadges.h"

#include <cmath>

#include "content/hud/HudPaint.h"

namespace content {

namespace {

using eng::Color;
using eng::Vec2;
using P = PictureCanvas;
using namespace content::hud;

enum class Insignia { None, Chevrons, ChevronsAndRocker, Bars, Stars, LaurelStar, GoldCrest };

struct BadgeStyle {
    Insignia insignia;
    // Read for chevrons, bars and stars; LaurelStar draws one star and GoldCrest three, whatever
    // stands here.
    int count;           // chevrons, bars or stars
    Color fieldTop, fieldBottom;
    bool goldTrim;       // gold rim and insignia instead of silver
};

const Color kNavyTop{0.16f, 0.28f, 0.56f, 1}, kNavyBottom{0.05f, 0.1f, 0.26f, 1};
const Color kTealTop{0.1f, 0.36f, 0.52f, 1}, kTealBottom{0.03f, 0.14f, 0.25f, 1};
const Color kDeepTop{0.12f, 0.17f, 0.45f, 1}, kDeepBottom{0.03f, 0.05f, 0.19f, 1};
const Color kCrimsonTop{0.58f, 0.1f, 0.13f, 1}, kCrimsonBottom{0.22f, 0.02f, 0.05f, 1};
const Color kGoldTop{1.f, 0.8f, 0.26f, 1}, kGoldBottom{0.64f, 0.36f, 0.03f, 1};
const Color kEmblemNavy{0.08f, 0.13f, 0.33f, 1};

// A new rank needs a case here as well as a higher kRankPictureCount. Without the case it falls to
// the grey default, and without the higher count rankBadge turns its index into 0 first.
BadgeStyle styleOf(int index) {
    switch (index) {
        case 1: return {Insignia::Chevrons, 1, kNavyTop, kNavyBottom, false};
        case 2: return {Insignia::Chevrons, 2, kNavyTop, kNavyBottom, false};
        case 3: return {Insignia::Chevrons, 3, kNavyTop, kNavyBottom, false};
        case 4: return {Insignia::ChevronsAndRocker, 3, kNavyTop, kNavyBottom, false};
        case 5: return {Insignia::Bars, 1, kTealTop, kTealBottom, false};
        case 6: return {Insignia::Bars, 2, kTealTop, kTealBottom, false};
        case 7: return {Insignia::Bars, 3, kTealTop, kTealBottom, false};
        case 8: return {Insignia::Stars, 1, kDeepTop, kDeepBottom, true};
        case 9: return {Insignia::Stars, 2, kDeepTop, kDeepBottom, true};
        case 10: return {Insignia::Stars, 3, kDeepTop, kDeepBottom, true};
        case 11: return {Insignia::LaurelStar, 1, kCrimsonTop, kCrimsonBottom, true};
        case 12: return {Insignia::GoldCrest, 3, kGoldTop, kGoldBottom, true};
        default: return {Insignia::None, 0, Color(0.34f, 0.36f, 0.4f, 0.92f), Color(0.16f, 0.17f, 0.2f, 0.92f), false};
    }
}

// A police shield: square shoulders running into a point, corners rounded.
// `inset` gives the same outline moved inwards (the field inside the rim).
Distance shield(float n, float inset) {
    const float round = n * 0.06f;
    const float k = round;  // the core is shrunk by the rounding, then grown back
    const Distance core = polygon({{n * 0.14f + k, n * 0.07f + k},
                                   {n * 0.86f - k, n * 0.07f + k},
                                   {n * 0.86f - k, n * 0.5f},
                                   {n * 0.5f, n * 0.95f - k * 1.6f},
                                   {n * 0.14f + k, n * 0.5f}});
    // At a size of 160 the core's left edge lies at 22.4 + 9.6 = 32. Growing by 9.6 brings the
    // outline back to 22.4; with the field's inset of 8.8 the growth is 0.8 and the edge lands at
    // 31.2. An inset smaller than the rounding keeps the growth positive and the corners rounded.
    return grow(core, round - inset);
}

void laurel(PictureCanvas& c, float n, Vec2 centre, float radius, const Paint& paint) {
    const float pi = 3.14159265f;
    for (float side : {-1.f, 1.f}) {
        // The stem: this side's half of a ring, below the top leaf.
        const float topY = centre.y + radius * std::cos(pi * 0.74f);
        // The extra 0.02 n holds each stem that far from the middle line, which leaves a gap
        // between the halves at the bottom.
        c.fill(intersect(intersect(P::ring(centre, radius, n * 0.018f), [=](Vec2 p) { return side * (centre.x - p.x) + n * 0.02f; }),
                         [=](Vec2 p) { return topY - p.y; }),
               paint);
        for (int i = 0; i < 7; ++i) {
            // Angles are counted from straight down, so the leaves climb: from 0.12 pi near the
            // bottom to 0.12 + 6 * 0.09 = 0.66 pi, above the centre. The factor side mirrors x for
            // the two halves.
            const float theta = pi * (0.12f + 0.09f * float(i));
            const Vec2 at = centre + radius * Vec2(side * std::sin(theta), std::cos(theta));
            // Leaves point up along the stem and lean outwards.
            const Vec2 tangent{side * std::cos(theta), -std::sin(theta)};
            const Vec2 outward = glm::normalize(at - centre);
            const Vec2 dir = glm::normalize(tangent + outward * 0.6f);
            c.fill(P::segment(at, at + dir * (n * 0.085f), n * 0.034f), paint);
        }
    }
}

// One star sits in the middle and two stand side by side; any other count draws the group of
// three, its middle star larger and slightly raised.
void stars(PictureCanvas& c, float n, int count, float y, const Paint& paint) {
    if (count == 1) {
        c.fill(star({n * 0.5f, y}, n * 0.2f), paint);
    } else if (count == 2) {
        for (float x : {0.35f, 0.65f}) c.fill(star({n * x, y}, n * 0.135f), paint);
    } else {
        c.fill(star({n * 0.29f, y + n * 0.03f}, n * 0.1f), paint);
        c.fill(star({n * 0.71f, y + n * 0.03f}, n * 0.1f), paint);
        c.fill(star({n * 0.5f, y - n * 0.02f}, n * 0.125f), paint);
    }
}

void insignia(PictureCanvas& c, float n, const BadgeStyle& s) {
    const Vec2 lo(n * 0.15f), hi(n * 0.85f);
    const Paint metalPaint = s.goldTrim ? gold(lo, hi) : silver(lo, hi);
    const float t = n * 0.07f;
    switch (s.insignia) {
        case Insignia::None:
            c.stroke(star({n * 0.5f, n * 0.45f}, n * 0.17f), n * 0.025f, Color(1, 1, 1, 0.4f));
            break;
        case Insignia::Chevrons:
        case Insignia::ChevronsAndRocker: {
            const float rocker = s.insignia == Insignia::ChevronsAndRocker ? n * 0.085f : 0.f;
            const float step = n * 0.125f, rise = n * 0.12f;
            const float height = rise + step * float(s.count - 1);
            // The stack is centred on 0.46 n. Three chevrons are 0.12 + 2 * 0.125 = 0.37 high and
            // start at 0.275; with a rocker they start 0.085 higher, at 0.19, which frees the
            // space below for the arc.
            const float y0 = n * 0.46f - height * 0.5f - rocker;
            for (int i = 0; i < s.count; ++i) c.fill(chevron({n * 0.5f, y0 + step * float(i)}, n * 0.21f, rise, t), metalPaint);
            if (rocker > 0.f) {
                // A rocker: the lower arc of a circle under the chevrons.
                const Vec2 centre{n * 0.5f, n * 0.5f};
                const Distance arc = P::ring(centre, n * 0.19f, t * 0.8f);
                c.fill(intersect(arc, [=](Vec2 p) { return (centre.y + n * 0.1f) - p.y; }), metalPaint);
            }
            break;
        }
        case Insignia::Bars: {
            // Centred a little high: the field narrows towards its point.
            const float step = n * 0.12f, barH = n * 0.08f;
            // Three bars take 0.08 + 2 * 0.12 = 0.32 of n, so the first starts at 0.26 and the
            // last ends at 0.58, with gaps of 0.04.
            const float y0 = n * 0.42f - (barH + step * float(s.count - 1)) * 0.5f;
            for (int i = 0; i < s.count; ++i) {
                const float y = y0 + step * float(i);
                c.fill(P::roundRect({n * 0.29f, y}, {n * 0.71f, y + barH}, n * 0.02f), metalPaint);
            }
            break;
        }
        case Insignia::Stars:
            stars(c, n, s.count, n * 0.46f, metalPaint);
            break;
        case Insignia::LaurelStar:
            laurel(c, n, {n * 0.5f, n * 0.43f}, n * 0.23f, metalPaint);
            c.fill(star({n * 0.5f, n * 0.42f}, n * 0.15f), metalPaint);
            break;
        case Insignia::GoldCrest:
            // Navy replaces the metal paint here, since gold would hardly stand out from this
            // rank's gold field.
            laurel(c, n, {n * 0.5f, n * 0.43f}, n * 0.24f, [](Vec2) { return kEmblemNavy; });
            stars(c, n, 3, n * 0.42f, [](Vec2) { return kEmblemNavy; });
            break;
    }
}

}  // namespace

eng::Image rankBadge(int index, int size) {
    if (index < 0 || index >= kRankPictureCount) index = 0;
    const BadgeStyle s = styleOf(index);
    PictureCanvas c(size);
    const float n = float(size);
    const Vec2 lo(n * 0.1f), hi(n * 0.9f);
    if (s.insignia == Insignia::GoldCrest) {
        // The top rank shines.
        c.fill(P::circle({n * 0.5f, n * 0.5f}, n * 0.5f), [=](Vec2 p) {
            const float d = glm::length(p - Vec2(n * 0.5f)) / (n * 0.5f);
            // Without the clamp, points past the radius would square a negative value and light up
            // again.
            return Color(1.f, 0.85f, 0.35f, 0.45f * std::max(0.f, 1.f - d) * std::max(0.f, 1.f - d));
        });
    }
    const Distance outer = shield(n, 0.f);
    c.fill([&](Vec2 p) { return outer(p - Vec2(0, n * 0.022f)); }, kShadow);  // a drop shadow under the badge
    const bool dim = s.insignia == Insignia::None;
    Paint rim = s.goldTrim ? gold(lo, hi) : silver(lo, hi);
    if (dim) rim = metal(lo, hi, Color(0.7f, 0.72f, 0.76f, 0.9f), Color(0.38f, 0.4f, 0.44f, 0.9f));
    if (s.insignia == Insignia::GoldCrest) rim = metal(lo, hi, Color(1.f, 0.98f, 0.8f, 1), Color(0.9f, 0.66f, 0.2f, 1));
    // Fills the whole shield; the field painted over it next leaves a band 0.055 n wide uncovered,
    // 8.8 pixels at 160, and that band is the rim.
    c.fill(outer, rim);
    const Distance field = shield(n, n * 0.055f);
    c.fill(field, P::vertical(n * 0.1f, n * 0.85f, s.fieldTop, s.fieldBottom));
    // Gloss over the upper part of the field.
    c.fill(intersect(field, [=](Vec2 p) { return p.y - n * 0.36f; }),
           P::vertical(n * 0.1f, n * 0.36f, Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0.02f)));
    insignia(c, n, s);
    // The outline stays at least a pixel wide: at 160 it is 1.28, but below a size of 125 the
    // fraction alone would drop under 1.
    c.stroke(outer, std::max(1.f, n * 0.008f), Color(0, 0, 0, 0.35f));
    return c.take();
}

}  // namespace content
