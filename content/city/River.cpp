#include "content/city/River.h"

#include <algorithm>
#include <cmath>

namespace city {

float River::centerZ(float x) const { return baseZ + amplitude * std::sin(x / wavelength + phase); }

bool River::inWater(float x, float z) const { return std::abs(z - centerZ(x)) < halfWidth; }

bool River::inRiverZone(float x, float z, float margin) const {
    return std::abs(z - centerZ(x)) < halfWidth + bankWidth + margin;
}

std::vector<eng::Vec3> River::edge(float side, float x0, float x1, float step) const {
    std::vector<eng::Vec3> out;
    if (!(step > 0.f) || !(x1 > x0)) return out;
    for (float x = x0;; x += step) {
        float at = std::min(x, x1);
        out.push_back({at, surfaceHeight, centerZ(at) + side * halfWidth});
        if (at >= x1) break;
    }
    return out;
}

}  // namespace city
