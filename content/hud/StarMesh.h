#pragma once
// A bonus star's model: a faceted five-pointed star, raised to a point on
// both faces, standing in the x/y plane (tips up) so a spin about y shows it
// from every side.
#include <memory>

#include "engine/render/Mesh.h"

namespace content {

std::shared_ptr<eng::Mesh> starMesh(float radius = 1.f, float innerRadius = 0.43f, float depth = 0.38f);

}  // namespace content
