#pragma once
// What the last frame cost the GPU side: the stable figures to watch on a
// software rasteriser, where time per frame is noisy.
#include <cstddef>

namespace eng {

struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int cameras = 0;
    int instanceUploads = 0;  // instance buffers (re)built: a group first drawn, a copy hidden, a group moved
};

}  // namespace eng
