/*
 * Draws the menu's images in code and registers them as named textures. The two backdrops work out
 * a colour for each pixel and write it with put(), while the box, badge and icons paint distance
 * shapes onto a PictureCanvas, in layers from back to front. What looks random comes from hash()
 * with fixed inputs, so a picture comes out the same on each drawing. registerMenuPictures() ties
 * the names to the drawing functions and sprite() loads textures by those names, so registration
 * has to come first.
 */
#include "content/menu/MenuPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/gui/PictureCanvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"

namespace content::menupictures {
namespace {

using eng::Color;
using eng::Vec2;
using Distance = PictureCanvas::Distance;

// The border must hold the whole rounded corner, or slicing would stretch the curve. The box's
// corner ends at 1 + 22 = 23 pixels and the frame's at 3 + 21 = 24, both within 30, which leaves
// 96 - 60 = 36 pixels in the middle to stretch.
constexpr int kBoxSize = 96, kBoxBorder = 30;

// Unsigned arithmetic wraps on overflow, which the multiplications rely on. Each step can be
// undone, so different inputs never collide, and 0 maps to 0.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Keeps the low 24 bits because a float holds those exactly. The result runs from 0 to 1 with both
// ends possible.
float hash01(std::uint32_t x) { return float(hash(x) & 0xffffff) / float(0xffffff); }

Color mix(const Color& a, const Color& b, float t) { return eng::lerpColor(a, b, t); }
// Sums may pass 1 while light is piled up; put() clamps them at the end. Alpha is set to 1
// whatever the inputs carry.
Color add(const Color& a, const Color& b, float k) { return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, 1}; }
Color scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

void put(eng::Image& img, int x, int y, const Color& c) {
    std::uint8_t* p = img.at(x, y);
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    p[0] = std::uint8_t(std::clamp(c.r, 0.f, 1.f) * 255.f + 0.5f);
    p[1] = std::uint8_t(std::clamp(c.g, 0.f, 1.f) * 255.f + 0.5f);
    p[2] = std::uint8_t(std::clamp(c.b, 0.f, 1.f) * 255.f + 0.5f);
    if (img.channels == 4) p[3] = 255;
}

// Signed distance to a closed polygon (inside negative).
Distance polygon(std::vector<Vec2> pts) {
    // The points are captured by copy, since the returned function outlives the parameter.
    return [pts](Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is included. With no
        // points the loop is skipped and the distance stays at 1e9.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[j], b = pts[i], e = b - a, w = p - a;
            // h is how far along the edge the nearest point lies, held to 0..1 so that it stays
            // between the ends. The 1e-6 floor avoids dividing by zero when two points coincide.
            const float h = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.f, 1.f);
            d = std::min(d, glm::length(w - e * h));
            // Even-odd rule: each edge crossed on the way to larger x flips the state. The first
            // test also guarantees that a.y and b.y differ, so the division is sound, and it
            // counts a corner shared by two edges consistently.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Distance star(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. Starting at
        // -90 degrees puts the first tip at the smallest y.
        const float a = -1.5707963f + float(i) * 0.62831853f;
        const float r = i % 2 ? inner : outer;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(pts);
}

// A skyline band: per column the roof height of the building standing there.
struct Skyline {
    std::vector<float> roof;     // pixels above the horizon
    std::vector<int> building;   // which building, for its windows
};
Skyline skyline(int width, std::uint32_t seed, float minH, float maxH, int minW, int maxW) {
    Skyline s{std::vector<float>(std::size_t(width)), std::vector<int>(std::size_t(width))};
    int x = 0, n = 0;
    while (x < width) {
        // Width and height draw from neighbouring hash inputs, and the step of three per building
        // keeps them apart. With widths 18 to 46 a draw of 0.5 gives 18 + 14 = 32. minW must be
        // above zero, or x would not advance and the loop would not end.
        const int w = minW + int(hash01(seed + std::uint32_t(n) * 3u) * float(maxW - minW));
        const float h = minH + hash01(seed + std::uint32_t(n) * 3u + 1u) * (maxH - minH);
        // The last building is cut off at the image's edge, so every column gets a roof.
        for (int i = x; i < std::min(width, x + w); ++i) {
            s.roof[std::size_t(i)] = h;
            s.building[std::size_t(i)] = n;
        }
        x += w;
        ++n;
    }
    return s;
}

eng::Image backdropCity() {
    const int W = 1024, H = 576;
    const float horizon = H * 0.74f;
    eng::Image img(W, H, 3);
    const Color skyTop{0.015f, 0.03f, 0.1f}, skyLow{0.09f, 0.1f, 0.28f}, dusk{0.36f, 0.16f, 0.34f};
    const Color farTone{0.06f, 0.07f, 0.17f}, nearTone{0.025f, 0.03f, 0.075f}, ground{0.02f, 0.022f, 0.05f};
    const Color red{1.f, 0.12f, 0.15f}, blue{0.15f, 0.35f, 1.f}, window{1.f, 0.78f, 0.42f};
    const Skyline far = skyline(W, 11u, 40.f, 120.f, 18, 46);
    const Skyline near = skyline(W, 97u, 20.f, 190.f, 34, 80);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float fy = float(y), fx = float(x);
            const float above = horizon - fy;
            Color c;
            if (above > 0) {
                // t runs from 0 at the top to 1 at the horizon. The power holds the dark tone
                // longer: halfway down, t is only about 0.33.
                const float t = std::pow(std::clamp(fy / horizon, 0.f, 1.f), 1.6f);
                c = mix(skyTop, skyLow, t);
                // The sixth power confines the dusk to a strip just over the horizon; halfway down
                // it has all but vanished.
                c = add(c, dusk, std::pow(t, 6.f) * 0.6f);
                // Stars: about 0.15 percent of the pixels in the upper 256 rows, or roughly 390,
                // before the buildings cover some.
                if (hash01(std::uint32_t(y * W + x)) > 0.9985f && fy < horizon * 0.6f) c = add(c, {1, 1, 1}, 0.6f);
            } else {
                c = mix(ground, {0.01f, 0.01f, 0.03f}, std::clamp(-above / (H - horizon), 0.f, 1.f));
                // Wet street: the skyline's glow mirrored faintly.
                c = add(c, dusk, 0.12f * std::exp(above / 18.f));
            }
            // Patrol lights beyond the blocks: a red and a blue glow on the horizon.
            const auto glow = [&](float gx, const Color& g, float size) {
                // The factor 0.25 on the squared x distance makes each glow twice as wide as it is
                // high.
                const float d2 = ((fx - gx) * (fx - gx) * 0.25f + (fy - horizon) * (fy - horizon)) / (size * size);
                return scaled(g, std::exp(-d2));
            };
            const Color lights = add(add(glow(W * 0.18f, red, 70.f), glow(W * 0.34f, blue, 80.f), 1.f), glow(W * 0.82f, red, 60.f), 1.f);
            c = add(c, lights, 0.55f);
            const std::size_t col = std::size_t(x);
            // Far blocks keep a tenth of the sky colour, which reads as haze. The near blocks come
            // afterwards and replace the colour outright, so they stand in front.
            if (above > 0 && above < far.roof[col]) c = add(mix(c, farTone, 0.9f), lights, 0.12f);
            if (above > 0 && above < near.roof[col]) {
                c = add(nearTone, lights, 0.05f);
                // Lit windows on a grid inside each near building.
                const int b = near.building[col];
                // Cells are 9 by 12 pixels, with a window 4 wide and 5 high inside. The grid
                // follows the image rather than the building, so a building's edge may cut through
                // a window.
                const int wx = x % 9, wy = int(above) % 12;
                // The top 8 pixels below the roof stay dark. The hash input is the same for all of
                // a building's pixels in one cell, so they light together; about 28 percent of the
                // cells do.
                if (wx >= 2 && wx <= 5 && wy >= 3 && wy <= 7 && above < near.roof[col] - 8.f &&
                    hash01(std::uint32_t(b * 131 + (x / 9) * 17 + int(above) / 12 * 7)) > 0.72f)
                    c = mix(c, window, 0.55f);
            }
            // Vignette towards the corners.
            const float vx = (fx / W - 0.5f) * 2.f, vy = (fy / H - 0.5f) * 2.f;
            // The clamp caps the darkening: a corner sums to 1.4, is cut to 1 and keeps 65 percent
            // of its brightness, while the middle of the left edge keeps 79 percent.
            const float v = 1.f - 0.35f * std::clamp(vx * vx * 0.6f + vy * vy * 0.8f, 0.f, 1.f);
            put(img, x, y, {c.r * v, c.g * v, c.b * v});
        }
    return img;
}

eng::Image backdropPlain() {
    const int W = 512, H = 288;
    eng::Image img(W, H, 3);
    const Color top{0.05f, 0.08f, 0.2f}, bottom{0.01f, 0.015f, 0.05f}, accent{0.12f, 0.22f, 0.55f};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float fx = float(x) / W, fy = float(y) / H;
            Color c = mix(top, bottom, fy);
            // Broad diagonal bands, like light through blinds.
            const float band = 0.5f + 0.5f * std::sin((fx * 1.6f + fy) * 9.f);
            // Squaring the 0..1 wave narrows the bright bands and widens the dark gaps between
            // them.
            c = add(c, accent, 0.05f * band * band);
            c = add(c, accent, 0.35f * std::exp(-((fx - 0.15f) * (fx - 0.15f) + (fy - 0.1f) * (fy - 0.1f)) * 6.f));
            const float vx = (fx - 0.5f) * 2.f, vy = (fy - 0.5f) * 2.f;
            const float v = 1.f - 0.4f * std::clamp(vx * vx * 0.5f + vy * vy * 0.7f, 0.f, 1.f);
            put(img, x, y, {c.r * v, c.g * v, c.b * v});
        }
    return img;
}

eng::Image roundedBox() {
    PictureCanvas pc(kBoxSize);
    const float s = float(kBoxSize);
    pc.fill(PictureCanvas::roundRect({1, 1}, {s - 1, s - 1}, 22), PictureCanvas::vertical(0, s, {1, 1, 1, 1}, {0.8f, 0.8f, 0.82f, 1}));
    // A thin highlight under the top edge reads as a raised surface.
    pc.stroke(PictureCanvas::roundRect({4, 4}, {s - 4, s - 4}, 19), 1.5f, {1, 1, 1, 0.35f});
    return pc.take();
}

eng::Image roundedFrame() {
    PictureCanvas pc(kBoxSize);
    const float s = float(kBoxSize);
    pc.stroke(PictureCanvas::roundRect({3, 3}, {s - 3, s - 3}, 21), 3.f, {1, 1, 1, 1});
    return pc.take();
}

Distance shield(float s, float inset) {
    const float i = inset;
    // The inset moves the corners, not the edges, so the rim it leaves is only roughly even. The
    // bottom tip moves 1.4 times as far because it is sharp, and the two lower side corners move
    // in x alone.
    return polygon({{s * 0.5f, s * 0.04f + i}, {s * 0.9f - i, s * 0.16f + i}, {s * 0.86f - i, s * 0.58f},
                    {s * 0.5f, s * 0.96f - i * 1.4f}, {s * 0.14f + i, s * 0.58f}, {s * 0.1f + i, s * 0.16f + i}});
}

eng::Image badge() {
    const int n = 256;
    const float s = float(n);
    PictureCanvas pc(n);
    const Color gold{1.f, 0.8f, 0.3f, 1}, goldDark{0.72f, 0.5f, 0.12f, 1};
    pc.fill(shield(s, 0), PictureCanvas::vertical(0, s, gold, goldDark));
    // Painted over the gold shield, the blue one inset by 12 pixels leaves a gold rim showing, so
    // the order of the fills matters.
    pc.fill(shield(s, 12), PictureCanvas::vertical(0, s, {0.16f, 0.36f, 0.86f, 1}, {0.04f, 0.1f, 0.36f, 1}));
    pc.stroke(shield(s, 22), 3.f, {1.f, 0.85f, 0.4f, 0.8f});
    pc.fill(star({s * 0.5f, s * 0.46f}, s * 0.24f, s * 0.1f), PictureCanvas::vertical(s * 0.2f, s * 0.7f, {1, 0.93f, 0.6f, 1}, goldDark));
    return pc.take();
}

eng::Image coin() {
    PictureCanvas pc(64);
    pc.fill(PictureCanvas::circle({32, 32}, 29), PictureCanvas::vertical(0, 64, {1.f, 0.86f, 0.35f, 1}, {0.8f, 0.52f, 0.1f, 1}));
    pc.stroke(PictureCanvas::circle({32, 32}, 22), 2.5f, {0.7f, 0.45f, 0.08f, 1});
    pc.fill(star({32, 33}, 13, 5.5f), {1.f, 0.95f, 0.7f, 1});
    return pc.take();
}

eng::Image road() {
    PictureCanvas pc(64);
    pc.fill(polygon({{24, 6}, {40, 6}, {58, 58}, {6, 58}}), {1, 1, 1, 0.95f});
    for (int k = 0; k < 3; ++k) {
        // The dashes start at 12, 28 and 44 and are 8 long, so the last ends at 52, before the
        // road does at 58. Each widens slightly downwards, as the road does.
        const float y0 = 12.f + float(k) * 16.f;
        pc.fill(polygon({{31, y0}, {33, y0}, {33.6f, y0 + 8}, {30.4f, y0 + 8}}), {0.1f, 0.1f, 0.1f, 1});
    }
    return pc.take();
}

eng::Image gauge() {
    PictureCanvas pc(64);
    // Taking away everything from y = 42, just below the centre at 38, leaves the dial open at the
    // bottom.
    const Distance arc = PictureCanvas::subtract(PictureCanvas::ring({32, 38}, 24, 6), PictureCanvas::roundRect({0, 42}, {64, 64}, 0));
    pc.fill(arc, {1, 1, 1, 1});
    pc.fill(PictureCanvas::segment({32, 38}, {46, 22}, 5), {1, 1, 1, 1});
    pc.fill(PictureCanvas::circle({32, 38}, 5), {1, 1, 1, 1});
    return pc.take();
}

eng::Image check() {
    PictureCanvas pc(64);
    pc.fill(PictureCanvas::unite(PictureCanvas::segment({14, 34}, {27, 47}, 9), PictureCanvas::segment({27, 47}, {51, 17}, 9)),
            {1, 1, 1, 1});
    return pc.take();
}

void picture(const char* name, eng::Image (*draw)()) {
    // Hands over a function that makes the texture, not a finished one. The capture is a plain
    // function pointer, so nothing has to be kept alive for it.
    eng::Assets::registerResource<eng::Texture>(name, [draw] {
        // Clamping keeps linear filtering from blending in the opposite edge at the borders.
        return eng::Texture::drawn(draw, {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
    });
}

}  // namespace

// The city backdrop stands for the whole set in the check below, so a new picture belongs in this
// same function. Once the registry is cleared the check fails and all are registered again.
void registerMenuPictures() {
    // Registering again would drop the pictures already drawn.
    if (eng::Assets::exists(kBackdropCity)) return;
    picture(kBackdropCity, backdropCity);
    picture(kBackdropPlain, backdropPlain);
    picture(kRoundedBox, roundedBox);
    picture(kRoundedFrame, roundedFrame);
    picture(kBadge, badge);
    picture(kCoin, coin);
    picture(kRoad, road);
    picture(kGauge, gauge);
    picture(kCheck, check);
}

std::shared_ptr<eng::ui::Sprite> sprite(const char* name) {
    auto s = eng::ui::Sprite::whole(eng::Assets::Load<eng::Texture>(name));
    // Comparing through string_view matches the text, not the pointer, so an equal name from
    // elsewhere gets its border too. The name must not be null.
    if (name == std::string_view(kRoundedBox) || name == std::string_view(kRoundedFrame))
        s->border = {kBoxBorder, kBoxBorder, kBoxBorder, kBoxBorder};
    return s;
}

}  // namespace content::menupictures
