#pragma once
// The game's one city: generated on first use with the fixed seed and kept
// for the rest of the process, so reloading "FreeFlight" costs no generation.
#include <cstdint>

#include "content/city/CityLayout.h"

namespace content {

inline constexpr std::uint64_t kCitySeed = 20261222;

const city::CityLayout& cityLayout();

}  // namespace content
