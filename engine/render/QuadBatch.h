#pragma once
// World-space quads collected per frame (particles, billboards, blob
// shadows, flares) and grouped by texture and blend mode, so each group is
// one draw call. Pure CPU: the renderer uploads the groups.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {

struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    std::uint8_t color[4];
};

struct QuadGroup {
    const Texture* texture = nullptr;  // null: the soft round dot
    RenderMode mode = RenderMode::Transparent;
    bool depthTest = true;
    std::vector<QuadVertex> vertices;  // four per quad: corners in order around the quad
    std::size_t quadCount() const { return vertices.size() / 4; }
};

class QuadBatch {
public:
    // Corners in order around the quad; uv rectangle maps corner 0 to (uvMin.x, uvMin.y) and corner 2 to uvMax.
    void add(const Texture* texture, RenderMode mode, bool depthTest, const Vec3 corners[4], const Vec2& uvMin, const Vec2& uvMax,
             const Color& color);
    // A quad facing the viewer, centred at `centre`, spanning right * w and up * h.
    void addFacing(const Texture* texture, RenderMode mode, const Vec3& centre, const Vec3& right, const Vec3& up, const Vec2& size,
                   const Color& color, bool depthTest = true, const Vec2& uvMin = {0, 0}, const Vec2& uvMax = {1, 1});
    std::span<const QuadGroup> groups() const { return {groups_.data(), used_}; }
    std::size_t quadCount() const;
    // Empties every group but keeps their memory for the next frame.
    void clear();

private:
    QuadGroup& groupFor(const Texture* texture, RenderMode mode, bool depthTest);
    std::vector<QuadGroup> groups_;
    std::size_t used_ = 0;
};

}  // namespace eng
