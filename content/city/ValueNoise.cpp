#include "content/city/ValueNoise.h"

#include <cmath>

namespace city {

float ValueNoise::lattice(int i, int j) const {
    std::uint64_t h = seed_ ^ (std::uint64_t(std::uint32_t(i)) * 0x9E3779B97F4A7C15ull) ^
                      (std::uint64_t(std::uint32_t(j)) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return float(h & 0xFFFFFF) / float(0xFFFFFF) * 2.f - 1.f;
}

float ValueNoise::at(float x, float z) const {
    float fx = std::floor(x), fz = std::floor(z);
    int i = int(fx), j = int(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    float a = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * tx;
    float b = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * tx;
    return a + (b - a) * tz;
}

float ValueNoise::fractal(float x, float z, float wavelength, int octaves) const {
    float sum = 0, amp = 1, norm = 0, f = 1.f / wavelength;
    for (int o = 0; o < octaves; ++o) {
        sum += at(x * f + float(o) * 17.3f, z * f - float(o) * 9.1f) * amp;
        norm += amp;
        amp *= 0.5f;
        f *= 2.f;
    }
    return sum / norm;
}

}  // namespace city
