#pragma once
// The 2D layer of a frame: textured, coloured triangles in screen pixels
// (origin top-left, y down). The GUI and the retained UI fill it; the
// renderer draws it over the 3D scene in command order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct Vertex2D {
    Vec2 pos;
    Vec2 uv;
    Color color;
};

struct DrawCmd2D {
    std::shared_ptr<const Texture> texture;  // null: untextured (solid colour)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clip = false;  // scissor to clipRect (pixels, top-left origin)
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool additive = false;
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCmd2D> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Four corners in order top-left, top-right, bottom-right, bottom-left.
    void addQuad(const std::shared_ptr<const Texture>& tex, const Vec2 corners[4], const Vec2 uvs[4], const Color& c) {
        if (commands.empty() || commands.back().texture != tex || commands.back().clip) {
            DrawCmd2D cmd;
            cmd.texture = tex;
            cmd.firstIndex = std::uint32_t(indices.size());
            commands.push_back(cmd);
        }
        auto base = std::uint32_t(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], c});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
        commands.back().indexCount += 6;
    }
};

}  // namespace eng

namespace eng {
// The frame's shared 2D layer: UI code appends during the GUI pass, the
// renderer draws and clears it when it presents the frame.
inline DrawList2D& frameOverlay() {
    static DrawList2D list;
    return list;
}
}  // namespace eng
