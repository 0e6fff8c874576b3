#include "content/city/MinimapCanvas.h"

#include <algorithm>
#include <cmath>

namespace city {

MinimapCanvas::MinimapCanvas(eng::Image& image, float worldHalfSize)
    : image_(image), half_(worldHalfSize), scale_(float(image.width) / (2.f * worldHalfSize)) {}

eng::Vec2 MinimapCanvas::toPixel(float x, float z) const { return {(x + half_) * scale_, (half_ - z) * scale_}; }

eng::Vec2 MinimapCanvas::toWorld(float px, float py) const { return {px / scale_ - half_, half_ - py / scale_}; }

void MinimapCanvas::blend(int x, int y, const eng::Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage <= 0.f) return;
    float a = std::clamp(coverage, 0.f, 1.f) * c.a;
    std::uint8_t* p = image_.at(x, y);
    const float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(std::lround(float(p[k]) * (1.f - a) + src[k] * 255.f * a));
    if (image_.channels == 4) p[3] = 255;
}

void MinimapCanvas::line(const eng::Vec3& a, const eng::Vec3& b, float widthMetres, const eng::Color& c, float minPixels) {
    eng::Vec2 pa = toPixel(a.x, a.z), pb = toPixel(b.x, b.z);
    float half = std::max(widthMetres * scale_, minPixels) * 0.5f;
    int x0 = int(std::floor(std::min(pa.x, pb.x) - half - 1)), x1 = int(std::ceil(std::max(pa.x, pb.x) + half + 1));
    int y0 = int(std::floor(std::min(pa.y, pb.y) - half - 1)), y1 = int(std::ceil(std::max(pa.y, pb.y) + half + 1));
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, image_.width - 1), y1 = std::min(y1, image_.height - 1);
    eng::Vec2 ab = pb - pa;
    float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            eng::Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            float t = std::clamp(glm::dot(p - pa, ab) / len2, 0.f, 1.f);
            float d = glm::length(p - (pa + ab * t));
            blend(x, y, c, half + 0.5f - d);
        }
}

void MinimapCanvas::box(const eng::Vec3& center, float halfX, float halfZ, float yawDegrees, const eng::Color& c) {
    float yaw = yawDegrees * eng::kDeg2Rad;
    eng::Vec2 ax{std::cos(yaw), -std::sin(yaw)}, az{std::sin(yaw), std::cos(yaw)};  // world x/z of the box axes
    float r = std::hypot(halfX, halfZ) * scale_ + 1.f;
    eng::Vec2 pc = toPixel(center.x, center.z);
    int x0 = std::max(0, int(pc.x - r)), x1 = std::min(image_.width - 1, int(pc.x + r));
    int y0 = std::max(0, int(pc.y - r)), y1 = std::min(image_.height - 1, int(pc.y + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            eng::Vec2 w = toWorld(float(x) + 0.5f, float(y) + 0.5f) - eng::Vec2{center.x, center.z};
            float lx = std::abs(glm::dot(w, ax)) - halfX, lz = std::abs(glm::dot(w, az)) - halfZ;
            float inside = -std::max(lx, lz) * scale_;  // pixels inside the nearest edge
            blend(x, y, c, inside + 0.5f);
        }
}

void MinimapCanvas::disc(const eng::Vec3& center, float radiusMetres, const eng::Color& c, float minPixels) {
    eng::Vec2 pc = toPixel(center.x, center.z);
    float r = std::max(radiusMetres * scale_, minPixels * 0.5f);
    for (int y = std::max(0, int(pc.y - r - 1)); y <= std::min(image_.height - 1, int(pc.y + r + 1)); ++y)
        for (int x = std::max(0, int(pc.x - r - 1)); x <= std::min(image_.width - 1, int(pc.x + r + 1)); ++x) {
            float d = std::hypot(float(x) + 0.5f - pc.x, float(y) + 0.5f - pc.y);
            blend(x, y, c, r + 0.5f - d);
        }
}

}  // namespace city
