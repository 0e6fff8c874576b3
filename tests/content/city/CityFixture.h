#pragma once
// One generated city shared by every test in a binary: generating takes a
// fraction of a second, and every test only reads it.
#include "content/city/CityLayout.h"

namespace city::testing {

inline constexpr std::uint64_t kSeed = 20261222;

inline const CityLayout& sharedCity() {
    static const CityLayout layout = generateCity(kSeed);
    return layout;
}

}  // namespace city::testing
