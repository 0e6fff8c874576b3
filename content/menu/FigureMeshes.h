#pragma once
// Shapes for the low-poly figures of the menu: a box that narrows towards
// one end (limbs, torso), flat shaded, centred on the origin, axis y.
#include <memory>

#include "engine/render/Mesh.h"

namespace content::figuremesh {

// `bottom` and `top` are the x/z sizes of the two ends, `height` along y.
std::shared_ptr<eng::Mesh> taperedBox(eng::Vec2 bottom, eng::Vec2 top, float height);

}  // namespace content::figuremesh
