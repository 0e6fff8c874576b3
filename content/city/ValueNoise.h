#pragma once
// Smooth seeded noise for terrain: value noise on an integer lattice with
// smooth interpolation, summed over octaves. Cheap and fully deterministic.
#include <cstdint>

namespace city {

class ValueNoise {
public:
    explicit ValueNoise(std::uint64_t seed) : seed_(seed) {}
    float at(float x, float z) const;                          // -1..1
    float fractal(float x, float z, float wavelength, int octaves) const;  // -1..1

private:
    float lattice(int i, int j) const;
    std::uint64_t seed_;
};

}  // namespace city
