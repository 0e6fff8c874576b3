#include "content/city/River.h"

#include <cmath>

namespace city {

float River::centerZ(float x) const { return baseZ + amplitude * std::sin(x / wavelength + phase); }

bool River::inWater(float x, float z) const { return std::abs(z - centerZ(x)) < halfWidth; }

bool River::inRiverZone(float x, float z, float margin) const {
    return std::abs(z - centerZ(x)) < halfWidth + bankWidth + margin;
}

}  // namespace city
