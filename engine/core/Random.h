#pragma once
// Seedable random source. Integer ranges exclude the upper bound, float ranges
// include it, as game code written against common engines expects.
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint32_t nextU32();
    int range(int minInclusive, int maxExclusive);  // max <= min returns min
    float range(float minInclusive, float maxInclusive);
    float value01();  // [0, 1]

    // The process-wide source used by game code.
    static Random& global();

private:
    std::uint64_t state_[2];
};

}  // namespace eng
