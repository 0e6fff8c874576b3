#pragma once
// Pictures of the demo scene, drawn in code.
#include <memory>

#include "engine/render/Texture.h"

namespace eng::demo {

std::shared_ptr<Texture> grassTexture();
std::shared_ptr<Texture> asphaltTexture();   // one lane pair with a dashed centre line, along v
std::shared_ptr<Texture> facadeTexture();    // windows on a plaster wall

}  // namespace eng::demo
