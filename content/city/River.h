#pragma once
// The river that crosses the map from west to east. Its water is a chain of
// boxes (each becomes a water volume with its exception volume inside), and
// its course is a function of x so every part of the generator agrees on it.
#include <vector>

#include "content/city/OrientedBox.h"

namespace city {

struct WaterVolume {
    OrientedBox box;                      // from the river bed up to the surface
    std::vector<OrientedBox> exceptions;  // tunnel and bridge decks that reach into it
};

struct River {
    float baseZ = 860.f;       // mean course
    float amplitude = 40.f;    // meander
    float wavelength = 230.f;  // metres per radian of the meander
    float phase = 0.f;
    float halfWidth = 36.f;
    float bankWidth = 16.f;    // sloping bank beyond the water's edge
    float surfaceHeight = 0.f;
    float bedHeight = 0.f;     // deepest point
    std::vector<WaterVolume> volumes;

    float centerZ(float x) const;
    // Signed distance across the river from its centre line (positive north), approximately.
    float offsetFromCenter(float x, float z) const { return z - centerZ(x); }
    bool inWater(float x, float z) const;
    // Water plus banks: where nothing may be built.
    bool inRiverZone(float x, float z, float margin = 0.f) const;
    // The water's edge on one side (-1 south, +1 north) from x0 to x1, a point every `step` metres, at surface height.
    std::vector<eng::Vec3> edge(float side, float x0, float x1, float step) const;
};

}  // namespace city
