#pragma once
// A height-field ground's surface layers: a splat map of per-cell layer
// weights over a rectangle that starts at the object's position and spans
// `size` in x and z. Wheels that touch a collider of this object (or of its
// children) ask the car's ground lookup which layer lies under them.
#include <cstdint>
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
    // Row-major [z][x][layer], weights in 255ths: a city's map is millions of
    // cells, and a byte keeps 0 and 1 exact and which side of a half each
    // weight lies on (see `toStoredWeight`).
    std::vector<std::uint8_t> alphamaps;
    static constexpr std::uint8_t kHalfWeight = 127;  // stored weights above this weigh more than 0.5

    // Fills the splat map from weights 0..1 (or from stored weights); a count
    // that does not match the sizes is refused with a log line and leaves an
    // empty map.
    void setAlphamaps(int width, int height, int layers, const std::vector<float>& weights);
    void setStoredAlphamaps(int width, int height, int layers, std::vector<std::uint8_t> storedWeights);
    float weight(int x, int z, int layer) const;  // 0..1, 0 outside the map
    // The first layer weighing more than 0.5 in cell (x, z), or -1 (none, or outside the map).
    int firstLayerAboveHalf(int x, int z) const;

    // A weight 0..1 as stored: the nearest 255th, kept on its side of 0.5 so
    // the layer above half is the one the caller gave. NaN and below 0 store 0.
    static std::uint8_t toStoredWeight(float w);

    // The terrain enabled last that is still enabled, or null.
    static Terrain* activeTerrain();

    ~Terrain() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool acceptShape(int width, int height, int layers, std::size_t count);
};

}  // namespace vehicle
