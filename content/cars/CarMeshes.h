#pragma once
// Low-poly police car geometry built in code. Lengths in metres; the car
// faces +z, x is its right, y = 0 is the ground under it at rest.
//
// Paint layout of the body picture: the top half is the left flank, the
// bottom half the right flank (u runs from the tail at 0 to the nose at 1,
// v from the roof line down to the sill); every top, nose and tail face
// samples the clean strip along the very top, so a painter that covers the
// flanks repaints the whole car.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace content::carmesh {

// Hull (paint) and cabin: sub-mesh 0 is paint, 1 is glass.
std::shared_ptr<eng::Mesh> body();
// Tyre with its rim; axle along x, centred on the origin. Sub-mesh 0 rubber, 1 rim.
std::shared_ptr<eng::Mesh> wheel(float radius, float width);
// The police livery: white with a blue belt stripe and a dark-blue sill.
std::shared_ptr<eng::Texture> livery();

}  // namespace content::carmesh
