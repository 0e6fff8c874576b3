#include "content/gui/PictureCanvas.h"

#include <algorithm>
#include <cmath>

namespace content {

PictureCanvas::PictureCanvas(int width, int height) : image_(width, height, 4) {}

void PictureCanvas::blend(int x, int y, const eng::Color& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    std::uint8_t* p = image_.at(x, y);
    const float da = p[3] / 255.f;
    const float outA = a + da * (1 - a);
    auto mix = [&](std::uint8_t dst, float src) {
        const float d = dst / 255.f;
        const float v = outA > 0 ? (src * a + d * da * (1 - a)) / outA : 0.f;
        return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = std::uint8_t(std::clamp(outA, 0.f, 1.f) * 255.f + 0.5f);
}

void PictureCanvas::fill(const Distance& shape, const Paint& paint) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            const eng::Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            // One pixel of soft edge keeps the outlines smooth at any scale.
            const float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
            if (coverage > 0.f) blend(x, y, paint(p), coverage);
        }
}

void PictureCanvas::stroke(const Distance& shape, float width, const eng::Color& c) {
    fill([shape, width](eng::Vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, c);
}

PictureCanvas::Distance PictureCanvas::roundRect(eng::Vec2 min, eng::Vec2 max, float radius) {
    const eng::Vec2 centre = (min + max) * 0.5f;
    const eng::Vec2 half = (max - min) * 0.5f - eng::Vec2(radius);
    return [=](eng::Vec2 p) {
        const eng::Vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, eng::Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

PictureCanvas::Distance PictureCanvas::circle(eng::Vec2 centre, float radius) {
    return [=](eng::Vec2 p) { return glm::length(p - centre) - radius; };
}

PictureCanvas::Distance PictureCanvas::ring(eng::Vec2 centre, float radius, float thickness) {
    return [=](eng::Vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; };
}

PictureCanvas::Distance PictureCanvas::segment(eng::Vec2 a, eng::Vec2 b, float thickness) {
    return [=](eng::Vec2 p) {
        const eng::Vec2 pa = p - a, ba = b - a;
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.f, 1.f);
        return glm::length(pa - ba * h) - thickness * 0.5f;
    };
}

PictureCanvas::Distance PictureCanvas::triangle(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) {
    return [=](eng::Vec2 p) {
        // Exact distance to a triangle (inside negative).
        const eng::Vec2 e0 = b - a, e1 = c - b, e2 = a - c;
        const eng::Vec2 v0 = p - a, v1 = p - b, v2 = p - c;
        auto proj = [](eng::Vec2 v, eng::Vec2 e) {
            return v - e * std::clamp(glm::dot(v, e) / std::max(glm::dot(e, e), 1e-6f), 0.f, 1.f);
        };
        const eng::Vec2 pq0 = proj(v0, e0), pq1 = proj(v1, e1), pq2 = proj(v2, e2);
        const float s = e0.x * e2.y - e0.y * e2.x >= 0 ? 1.f : -1.f;
        const eng::Vec2 d0{glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)};
        const eng::Vec2 d1{glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x)};
        const eng::Vec2 d2{glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)};
        const eng::Vec2 d = glm::min(glm::min(d0, d1), d2);
        return -std::sqrt(d.x) * (d.y > 0 ? 1.f : -1.f);
    };
}

PictureCanvas::Distance PictureCanvas::unite(Distance a, Distance b) {
    return [a, b](eng::Vec2 p) { return std::min(a(p), b(p)); };
}

PictureCanvas::Distance PictureCanvas::subtract(Distance a, Distance b) {
    return [a, b](eng::Vec2 p) { return std::max(a(p), -b(p)); };
}

PictureCanvas::Paint PictureCanvas::vertical(float y0, float y1, const eng::Color& top, const eng::Color& bottom) {
    return [=](eng::Vec2 p) { return eng::lerpColor(top, bottom, (p.y - y0) / std::max(y1 - y0, 1e-3f)); };
}

}  // namespace content
