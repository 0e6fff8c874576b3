#pragma once
// A height-field ground's surface layers: a splat map of per-cell layer
// weights over a rectangle that starts at the object's position and spans
// `size` in x and z. Wheels that touch a collider of this object (or of its
// children) ask the car's ground lookup which layer lies under them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace vehicle {

class Terrain : public eng::Behaviour {
public:
    eng::Vec3 size{100, 0, 100};  // metres; y is unused here
    int alphamapWidth = 0;
    int alphamapHeight = 0;
    int alphamapLayers = 0;
    // Row-major [z][x][layer], weights 0..1.
    std::vector<float> alphamaps;

    // Fills the splat map; a weight count that does not match the sizes is
    // refused with a log line and leaves an empty map.
    void setAlphamaps(int width, int height, int layers, std::vector<float> weights);
    float weight(int x, int z, int layer) const;

    // The terrain enabled last that is still enabled, or null.
    static Terrain* activeTerrain();

    ~Terrain() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vehicle
