#pragma once
// Small pictures the renderer and effects use when no texture is given.
#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace eng::ProceduralImages {

// White with a round alpha falloff: particles, glows, blob shadows.
Image softDot(int size = 64, float hardness = 0.f);
// Thin bright ring with a soft edge: lens flare ghosts.
Image ring(int size = 64);
// Two-tone checks with a faint grain: a stand-in ground or prop texture.
Image checker(int size, int cells, const Color& a, const Color& b);

}  // namespace eng::ProceduralImages
