#pragma once
// The one place where texture coordinates meet pictures and the paint
// canvas. In this engine texture coordinate v = 0 is the picture's top row,
// while the canvas (filmed by an upward-looking orthographic camera) and the
// colour wheel (a UI element) have y growing upwards. Every conversion goes
// through here so no caller flips v on its own.
#include <algorithm>
#include <cmath>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace texspace {

// Canvas point (brush container coordinates) of texture coordinate uv for a
// canvas camera of orthographic size s: [0, 1]² maps onto the square of half
// side s around the origin, texture top at the canvas top.
inline eng::Vec3 canvasPointOf(eng::Vec2 uv, float s) { return {uv.x - s, s - uv.y, 0.f}; }
inline eng::Vec2 uvOfCanvasPoint(eng::Vec3 p, float s) { return {p.x + s, s - p.y}; }

// Texture coordinate of a point given with y up inside a unit square (a UI
// element's local fraction: 0 bottom, 1 top).
inline eng::Vec2 uvOfUpwardFraction(eng::Vec2 fraction) { return {fraction.x, 1.f - fraction.y}; }

struct Pixel {
    int x = 0, y = 0;  // column, row (row 0 at the top)
};

// The pixel a texture coordinate samples in a w × h picture, clamped to it
// (coordinates on the far edge land on the last pixel, never past it).
inline Pixel pixelOf(eng::Vec2 uv, int width, int height) {
    auto index = [](float t, int n) {
        if (!std::isfinite(t)) t = 0.f;
        return std::clamp(int(std::floor(t * float(n))), 0, std::max(0, n - 1));
    };
    return {index(uv.x, width), index(uv.y, height)};
}

// The colour of `image` at texture coordinate uv (RGB or RGBA; grey is widened); opaque black when empty.
inline eng::Color colorAt(const eng::Image& image, eng::Vec2 uv) {
    if (image.empty()) return {0, 0, 0, 1};
    const Pixel p = pixelOf(uv, image.width, image.height);
    const std::uint8_t* px = image.at(p.x, p.y);
    if (image.channels < 3) return {px[0] / 255.f, px[0] / 255.f, px[0] / 255.f, 1.f};
    return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, image.channels == 4 ? px[3] / 255.f : 1.f};
}

}  // namespace texspace
