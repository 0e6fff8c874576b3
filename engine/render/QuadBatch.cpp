#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace eng {
namespace {
std::uint8_t unorm(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

QuadGroup& QuadBatch::groupFor(const Texture* texture, RenderMode mode, bool depthTest) {
    // Groups keep the order of first use, so draw order follows submission order.
    for (std::size_t i = 0; i < used_; ++i) {
        QuadGroup& g = groups_[i];
        if (g.texture == texture && g.mode == mode && g.depthTest == depthTest) return g;
    }
    if (used_ == groups_.size()) groups_.emplace_back();
    QuadGroup& g = groups_[used_++];
    g.texture = texture;
    g.mode = mode;
    g.depthTest = depthTest;
    g.vertices.clear();
    return g;
}

void QuadBatch::add(const Texture* texture, RenderMode mode, bool depthTest, const Vec3 corners[4], const Vec2& uvMin, const Vec2& uvMax,
                    const Color& c) {
    QuadGroup& g = groupFor(texture, mode, depthTest);
    const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) g.vertices.push_back({corners[i], uvs[i], {unorm(c.r), unorm(c.g), unorm(c.b), unorm(c.a)}});
}

void QuadBatch::addFacing(const Texture* texture, RenderMode mode, const Vec3& centre, const Vec3& right, const Vec3& up, const Vec2& size,
                          const Color& color, bool depthTest, const Vec2& uvMin, const Vec2& uvMax) {
    Vec3 r = right * (size.x * 0.5f), u = up * (size.y * 0.5f);
    // Top-left first, clockwise as seen by the viewer, with v = 0 at the top.
    const Vec3 corners[4] = {centre - r + u, centre + r + u, centre + r - u, centre - r - u};
    add(texture, mode, depthTest, corners, uvMin, uvMax, color);
}

std::size_t QuadBatch::quadCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < used_; ++i) n += groups_[i].quadCount();
    return n;
}

void QuadBatch::clear() {
    for (std::size_t i = 0; i < used_; ++i) groups_[i].vertices.clear();
    used_ = 0;
}

}  // namespace eng
