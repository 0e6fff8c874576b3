#include "content/freeflight/FacadeAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/freeflight/CityMaterials.h"

namespace content {

namespace {

constexpr int kSize = 64;  // one bay by one storey

struct Rgb {
    float r, g, b;
};

void fill(eng::Image& img, int band, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(kSize, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(kSize, x1); ++x) {
            std::uint8_t* p = img.at(x, band * kSize + y);
            p[0] = std::uint8_t(std::clamp(c.r, 0.f, 1.f) * 255);
            p[1] = std::uint8_t(std::clamp(c.g, 0.f, 1.f) * 255);
            p[2] = std::uint8_t(std::clamp(c.b, 0.f, 1.f) * 255);
            p[3] = 255;
        }
}

// Glass darkens toward the bottom, as if the sky reflects in its top.
void glass(eng::Image& img, int band, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
    for (int y = y0; y < y1; ++y) {
        float t = float(y - y0) / float(std::max(1, y1 - y0 - 1));
        fill(img, band, x0, y, x1, y + 1, {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t});
    }
}

const Rgb kWall{0.92f, 0.92f, 0.9f}, kFrame{0.98f, 0.98f, 0.97f}, kSill{0.7f, 0.7f, 0.68f};
const Rgb kGlassTop{0.45f, 0.55f, 0.66f}, kGlassBottom{0.16f, 0.2f, 0.27f};

void drawBand(eng::Image& img, FacadeBand b) {
    const int band = int(b);
    fill(img, band, 0, 0, kSize, kSize, kWall);
    switch (b) {
        case FacadeBand::Grid:
            fill(img, band, 10, 12, 54, 52, kFrame);
            glass(img, band, 12, 14, 52, 50, kGlassTop, kGlassBottom);
            fill(img, band, 31, 14, 33, 50, kFrame);
            fill(img, band, 8, 52, 56, 55, kSill);
            break;
        case FacadeBand::Bands:
            glass(img, band, 0, 18, kSize, 46, kGlassTop, kGlassBottom);
            fill(img, band, 0, 16, kSize, 18, kSill);
            fill(img, band, 0, 46, kSize, 49, kSill);
            fill(img, band, 0, 18, 2, 46, kFrame);
            fill(img, band, 32, 18, 34, 46, kFrame);
            break;
        case FacadeBand::Curtain:
            glass(img, band, 0, 0, kSize, kSize, {0.5f, 0.62f, 0.72f}, {0.22f, 0.3f, 0.4f});
            fill(img, band, 0, 0, kSize, 3, {0.6f, 0.64f, 0.68f});
            fill(img, band, 0, 0, 2, kSize, {0.6f, 0.64f, 0.68f});
            fill(img, band, 31, 0, 33, kSize, {0.55f, 0.6f, 0.64f});
            break;
        case FacadeBand::Sparse:
            fill(img, band, 22, 14, 42, 46, kFrame);
            glass(img, band, 24, 16, 40, 44, kGlassTop, kGlassBottom);
            fill(img, band, 20, 46, 44, 49, kSill);
            break;
        case FacadeBand::Shopfront:
            fill(img, band, 0, 4, kSize, 16, {0.35f, 0.3f, 0.28f});  // sign band
            fill(img, band, 4, 7, 60, 13, {0.85f, 0.78f, 0.55f});
            glass(img, band, 4, 20, 60, kSize, {0.55f, 0.62f, 0.66f}, {0.25f, 0.27f, 0.3f});
            fill(img, band, 31, 20, 33, kSize, kFrame);
            break;
        case FacadeBand::House:
            fill(img, band, 18, 18, 46, 46, kFrame);
            glass(img, band, 21, 21, 43, 43, kGlassTop, kGlassBottom);
            fill(img, band, 31, 21, 33, 43, kFrame);
            fill(img, band, 21, 31, 43, 33, kFrame);
            break;
        case FacadeBand::Planks:
            for (int x = 0; x < kSize; x += 8) fill(img, band, x, 0, x + 1, kSize, {0.7f, 0.68f, 0.64f});
            break;
        case FacadeBand::Blank: break;
    }
}

}  // namespace

eng::Image makeFacadeAtlas() {
    eng::Image img(kSize, kSize * kFacadeBands, 4);
    for (int b = 0; b < kFacadeBands; ++b) drawBand(img, FacadeBand(b));
    return img;
}

eng::Image makeWaterPicture() {
    constexpr int n = 128;
    eng::Image img(n, n, 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = 6.2831853f * float(x) / n, b = 6.2831853f * float(y) / n;
            const float w = 0.5f + 0.25f * std::sin(a * 3 + std::sin(b * 2) * 1.5f) + 0.25f * std::sin(b * 5 + std::cos(a * 2));
            std::uint8_t* p = img.at(x, y);
            p[0] = std::uint8_t(180 + 60 * w);
            p[1] = std::uint8_t(200 + 50 * w);
            p[2] = std::uint8_t(215 + 40 * w);
            p[3] = 255;
        }
    return img;
}

}  // namespace content
