#pragma once
// The window picture every building shares: one storey per band, one bay
// wide, white walls (tinted per building) and dark glass.
#include "engine/core/Image.h"

namespace content {

eng::Image makeFacadeAtlas();
eng::Image makeWaterPicture();

}  // namespace content
