#include "content/garage/GaragePictures.h"

#include <algorithm>
#include <cmath>

#include "content/gui/PictureCanvas.h"
#include "engine/render/ProceduralImages.h"

namespace content::garagepictures {

namespace {

using eng::Color;
using eng::Vec2;
using Shape = PictureCanvas::Distance;

constexpr float kTau = 6.2831853f;
constexpr Color kWhite{1, 1, 1, 1};

std::shared_ptr<eng::Texture> texture(eng::Image img) {
    return eng::Texture::fromImage(std::move(img), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
}

std::shared_ptr<eng::ui::Sprite> whole(eng::Image img) { return eng::ui::Sprite::whole(texture(std::move(img))); }

// Signed distance to a simple polygon (negative inside).
Shape polygon(std::vector<Vec2> pts) {
    return [pts](Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        const std::size_t n = pts.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = pts[j], b = pts[i];
            const Vec2 e = b - a, w = p - a;
            const float t = std::clamp(glm::dot(w, e) / std::max(1e-6f, glm::dot(e, e)), 0.f, 1.f);
            d = std::min(d, glm::length(w - e * t));
            if (((a.y > p.y) != (b.y > p.y)) && (p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))) inside = !inside;
        }
        return inside ? -d : d;
    };
}

std::vector<Vec2> star(Vec2 c, float outer, float inner, int points, float turn = -kTau / 4) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn + kTau * float(i) / float(points * 2);
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

std::shared_ptr<eng::ui::Sprite> sliced(eng::Image img, int border) {
    auto s = whole(std::move(img));
    s->border = {border, border, border, border};
    return s;
}

template <class Draw>
std::shared_ptr<eng::ui::Sprite> drawn(int w, int h, Draw draw) {
    PictureCanvas c(w, h);
    draw(c);
    return whole(c.take());
}

eng::Image decal(int index) {
    const float s = float(kDecalSize), m = s * 0.5f;
    PictureCanvas c(kDecalSize, kDecalSize);
    const Vec2 centre{m, m};
    const Color gold{1.f, 0.78f, 0.18f, 1}, blue{0.1f, 0.3f, 0.85f, 1}, red{0.88f, 0.12f, 0.12f, 1}, dark{0.08f, 0.08f, 0.1f, 1};
    switch (index) {
        case 0:
            c.fill(polygon(star(centre, m * 0.92f, m * 0.4f, 5)), gold);
            c.stroke(polygon(star(centre, m * 0.92f, m * 0.4f, 5)), 3, Color{0.55f, 0.38f, 0.05f, 1});
            break;
        case 1: {
            const auto shield = polygon({{m * 0.2f, s * 0.12f}, {s - m * 0.2f, s * 0.12f}, {s - m * 0.2f, s * 0.55f}, {m, s * 0.95f}, {m * 0.2f, s * 0.55f}});
            c.fill(shield, blue);
            c.stroke(shield, 5, gold);
            c.fill(polygon(star({m, s * 0.47f}, m * 0.42f, m * 0.18f, 5)), gold);
            break;
        }
        case 2:
            c.fill(polygon({{s * 0.58f, s * 0.04f}, {s * 0.2f, s * 0.56f}, {s * 0.46f, s * 0.56f}, {s * 0.36f, s * 0.96f},
                            {s * 0.82f, s * 0.38f}, {s * 0.54f, s * 0.38f}}),
                   Color{1.f, 0.88f, 0.1f, 1});
            break;
        case 3: {
            const auto flame = polygon({{m, s * 0.04f}, {s * 0.72f, s * 0.36f}, {s * 0.86f, s * 0.2f}, {s * 0.9f, s * 0.62f}, {s * 0.74f, s * 0.9f},
                                        {m, s * 0.97f}, {s * 0.26f, s * 0.9f}, {s * 0.1f, s * 0.62f}, {s * 0.16f, s * 0.28f}, {s * 0.32f, s * 0.44f}});
            c.fill(flame, PictureCanvas::vertical(0, s, Color{1.f, 0.25f, 0.05f, 1}, Color{1.f, 0.85f, 0.2f, 1}));
            break;
        }
        case 4:
            for (int k = 0; k < 3; ++k) {
                const float y = s * (0.14f + 0.27f * float(k));
                c.fill(polygon({{s * 0.08f, y + s * 0.22f}, {m, y}, {s * 0.92f, y + s * 0.22f}, {s * 0.92f, y + s * 0.36f}, {m, y + s * 0.14f},
                                {s * 0.08f, y + s * 0.36f}}),
                       k % 2 ? kWhite : red);
            }
            break;
        case 5: {
            const int cells = 6;
            const float cell = s * 0.8f / cells;
            for (int y = 0; y < cells; ++y)
                for (int x = 0; x < cells; ++x) {
                    const Vec2 a{s * 0.1f + cell * x, s * 0.1f + cell * y};
                    c.fill(PictureCanvas::roundRect(a, a + Vec2(cell), 0), (x + y) % 2 ? kWhite : dark);
                }
            break;
        }
        case 6:
            for (int k = 0; k < 4; ++k) c.fill(PictureCanvas::circle(centre, m * (0.94f - 0.22f * float(k))), k % 2 ? kWhite : red);
            break;
        case 7:
            for (float side : {-1.f, 1.f}) {
                std::vector<Vec2> wing;
                for (int k = 0; k < 4; ++k) {
                    const float y = s * (0.3f + 0.12f * float(k));
                    wing.push_back({m + side * s * (0.08f + 0.1f * float(k)), y});
                    wing.push_back({m + side * s * (0.46f - 0.06f * float(k)), y + s * 0.05f});
                }
                wing.push_back({m + side * s * 0.06f, s * 0.8f});
                if (side < 0) std::reverse(wing.begin(), wing.end());
                c.fill(polygon({{m + side * s * 0.05f, s * 0.28f}, {m + side * s * 0.47f, s * 0.22f}, {m + side * s * 0.4f, s * 0.4f},
                                {m + side * s * 0.3f, s * 0.56f}, {m + side * s * 0.18f, s * 0.7f}, {m + side * s * 0.06f, s * 0.76f}}),
                       Color{0.84f, 0.86f, 0.9f, 1});
            }
            c.fill(PictureCanvas::circle({m, s * 0.44f}, s * 0.09f), gold);
            break;
        case 8:
            c.fill(PictureCanvas::circle({m, s * 0.64f}, s * 0.2f), dark);
            for (int k = 0; k < 4; ++k) {
                const float a = kTau * (0.6f + 0.1f * float(k));
                c.fill(PictureCanvas::circle({m + std::cos(a) * s * 0.33f, s * 0.58f + std::sin(a) * s * 0.33f}, s * 0.09f), dark);
            }
            break;
        case 9: {
            const auto six = polygon(star(centre, m * 0.94f, m * 0.52f, 6));
            c.fill(six, gold);
            c.fill(PictureCanvas::circle(centre, m * 0.28f), Color{0.8f, 0.55f, 0.08f, 1});
            for (const Vec2& tip : star(centre, m * 0.94f, m * 0.52f, 6))
                if (glm::length(tip - centre) > m * 0.8f) c.fill(PictureCanvas::circle(tip, s * 0.04f), gold);
            break;
        }
        case 10:
            c.fill(polygon({{s * 0.1f, s * 0.3f}, {s * 0.3f, s * 0.55f}, {m, s * 0.18f}, {s * 0.7f, s * 0.55f}, {s * 0.9f, s * 0.3f},
                            {s * 0.82f, s * 0.8f}, {s * 0.18f, s * 0.8f}}),
                   gold);
            c.fill(PictureCanvas::roundRect({s * 0.18f, s * 0.8f}, {s * 0.82f, s * 0.9f}, 3), Color{0.85f, 0.6f, 0.1f, 1});
            for (float x : {0.3f, 0.5f, 0.7f}) c.fill(PictureCanvas::circle({s * x, s * 0.68f}, s * 0.05f), red);
            break;
        default:
            c.fill(PictureCanvas::circle(centre, m * 0.94f), kWhite);
            c.stroke(PictureCanvas::circle(centre, m * 0.8f), 7, dark);
            c.fill(polygon({{s * 0.44f, s * 0.26f}, {s * 0.58f, s * 0.22f}, {s * 0.58f, s * 0.78f}, {s * 0.44f, s * 0.78f},
                            {s * 0.44f, s * 0.36f}, {s * 0.36f, s * 0.4f}, {s * 0.36f, s * 0.3f}}),
                   dark);
            break;
    }
    return c.take();
}

}  // namespace

std::shared_ptr<eng::ui::Sprite> roundedBox() {
    static auto s = [] {
        PictureCanvas c(64, 64);
        c.fill(PictureCanvas::roundRect({1, 1}, {63, 63}, 14), kWhite);
        return sliced(c.take(), 20);
    }();
    return s;
}

std::shared_ptr<eng::ui::Sprite> roundedFrame() {
    static auto s = [] {
        PictureCanvas c(64, 64);
        c.stroke(PictureCanvas::roundRect({3, 3}, {61, 61}, 13), 4, kWhite);
        return sliced(c.take(), 20);
    }();
    return s;
}

std::shared_ptr<eng::ui::Sprite> coin() {
    static auto s = drawn(64, 64, [](PictureCanvas& c) {
        c.fill(PictureCanvas::circle({32, 32}, 29), Color{0.85f, 0.58f, 0.08f, 1});
        c.fill(PictureCanvas::circle({32, 31}, 24), Color{1.f, 0.82f, 0.25f, 1});
        c.fill(polygon(star({32, 32}, 15, 6.5f, 5)), Color{0.9f, 0.62f, 0.1f, 1});
    });
    return s;
}

std::shared_ptr<eng::ui::Sprite> padlock() {
    static auto s = drawn(96, 96, [](PictureCanvas& c) {
        c.stroke(PictureCanvas::subtract(PictureCanvas::roundRect({28, 10}, {68, 58}, 20), PictureCanvas::roundRect({0, 44}, {96, 96}, 0)), 9,
                 Color{0.85f, 0.87f, 0.9f, 1});
        c.fill(PictureCanvas::roundRect({18, 42}, {78, 90}, 9), Color{1.f, 0.78f, 0.2f, 1});
        c.fill(PictureCanvas::circle({48, 62}, 7), Color{0.3f, 0.2f, 0.05f, 1});
        c.fill(PictureCanvas::roundRect({45, 62}, {51, 78}, 2), Color{0.3f, 0.2f, 0.05f, 1});
    });
    return s;
}

std::shared_ptr<eng::ui::Sprite> clock() {
    static auto s = drawn(96, 96, [](PictureCanvas& c) {
        c.fill(PictureCanvas::circle({48, 48}, 42), Color{0.95f, 0.96f, 1.f, 1});
        c.stroke(PictureCanvas::circle({48, 48}, 38), 6, Color{0.16f, 0.42f, 0.92f, 1});
        c.fill(PictureCanvas::segment({48, 48}, {48, 22}, 6), Color{0.1f, 0.12f, 0.2f, 1});
        c.fill(PictureCanvas::segment({48, 48}, {66, 56}, 6), Color{0.1f, 0.12f, 0.2f, 1});
    });
    return s;
}

std::shared_ptr<eng::ui::Sprite> arrow(bool right) {
    static auto r = drawn(64, 96, [](PictureCanvas& c) { c.fill(polygon({{14, 8}, {58, 48}, {14, 88}, {6, 78}, {40, 48}, {6, 18}}), kWhite); });
    static auto l = drawn(64, 96, [](PictureCanvas& c) { c.fill(polygon({{50, 8}, {6, 48}, {50, 88}, {58, 78}, {24, 48}, {58, 18}}), kWhite); });
    return right ? r : l;
}

std::shared_ptr<eng::ui::Sprite> dot(bool on) {
    static auto onDot = drawn(32, 32, [](PictureCanvas& c) { c.fill(PictureCanvas::circle({16, 16}, 12), Color{0.3f, 0.65f, 1.f, 1}); });
    static auto offDot = drawn(32, 32, [](PictureCanvas& c) { c.stroke(PictureCanvas::circle({16, 16}, 9), 3, Color{1, 1, 1, 0.6f}); });
    return on ? onDot : offDot;
}

std::shared_ptr<eng::ui::Sprite> disc() {
    static auto s = drawn(64, 64, [](PictureCanvas& c) { c.fill(PictureCanvas::circle({32, 32}, 30), kWhite); });
    return s;
}

std::shared_ptr<eng::ui::Sprite> colourWheel() {
    static auto s = [] {
        const int n = kWheelSize;
        const float r = float(n) * 0.5f;
        eng::Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Image rows run down; the wheel is read with y up, so up here is the picture's top.
                const Vec2 d{float(x) + 0.5f - r, r - (float(y) + 0.5f)};
                const float t = glm::length(d) / r;
                const float hue = std::fmod(std::atan2(d.y, d.x) / kTau + 1.f, 1.f);
                auto channel = [&](float offset) {
                    const float k = std::fmod(hue * 6.f + offset, 6.f);
                    return std::clamp(std::min(k, 4.f - k), 0.f, 1.f);
                };
                Color pure{channel(5), channel(3), channel(1), 1};
                Color c;
                if (t < 0.5f) c = eng::lerpColor(kWhite, pure, t / 0.5f);
                else c = eng::lerpColor(pure, Color{0.04f, 0.04f, 0.05f, 1}, std::min(1.f, (t - 0.5f) / 0.5f) * 0.9f);
                const float alpha = std::clamp((r - glm::length(d)) + 0.5f, 0.f, 1.f);
                std::uint8_t* p = img.at(x, y);
                p[0] = std::uint8_t(c.r * 255.f + 0.5f);
                p[1] = std::uint8_t(c.g * 255.f + 0.5f);
                p[2] = std::uint8_t(c.b * 255.f + 0.5f);
                p[3] = std::uint8_t(alpha * 255.f + 0.5f);
            }
        return whole(std::move(img));
    }();
    return s;
}

std::shared_ptr<eng::ui::Sprite> wheelMarker() {
    static auto s = drawn(32, 32, [](PictureCanvas& c) {
        c.stroke(PictureCanvas::circle({16, 16}, 11), 5, Color{0, 0, 0, 0.7f});
        c.stroke(PictureCanvas::circle({16, 16}, 11), 2.5f, kWhite);
    });
    return s;
}

std::shared_ptr<eng::ui::Sprite> rimIcon(int spokes, const Color& rim, const Color& accent) {
    PictureCanvas c(96, 96);
    const Vec2 centre{48, 48};
    c.fill(PictureCanvas::circle(centre, 45), Color{0.08f, 0.08f, 0.09f, 1});
    c.fill(PictureCanvas::circle(centre, 29), eng::lerpColor(rim, Color{0, 0, 0, 1}, 0.35f));
    if (spokes == 0) c.fill(PictureCanvas::ring(centre, 20, 8), rim);
    for (int i = 0; i < spokes; ++i) {
        const float a = kTau * float(i) / float(spokes) - kTau / 4;
        c.fill(PictureCanvas::segment(centre, centre + Vec2(std::cos(a), std::sin(a)) * 27.f, spokes > 8 ? 3.f : 6.f), rim);
    }
    c.stroke(PictureCanvas::circle(centre, 28), 3, rim);
    if (accent.a > 0) c.stroke(PictureCanvas::circle(centre, 31), 2.5f, accent);
    c.fill(PictureCanvas::circle(centre, 7), rim);
    return whole(c.take());
}

const std::vector<std::shared_ptr<eng::ui::Sprite>>& decals() {
    static const std::vector<std::shared_ptr<eng::ui::Sprite>> all = [] {
        std::vector<std::shared_ptr<eng::ui::Sprite>> v;
        for (int i = 0; i < 12; ++i) v.push_back(whole(decal(i)));
        return v;
    }();
    return all;
}

std::shared_ptr<eng::ui::Sprite> brushCursor() {
    static auto s = drawn(64, 64, [](PictureCanvas& c) {
        c.stroke(PictureCanvas::circle({32, 32}, 28), 5, Color{0, 0, 0, 0.55f});
        c.stroke(PictureCanvas::circle({32, 32}, 28), 2.5f, kWhite);
    });
    return s;
}

std::shared_ptr<eng::Texture> softDab() {
    static auto t = texture(eng::ProceduralImages::softDot(64, 0.75f));
    return t;
}

}  // namespace content::garagepictures
