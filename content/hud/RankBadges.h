#pragma once
// The rank badges, drawn in code: picture 0 is "no rank yet", pictures 1 to 12
// the twelve police ranks from the lowest up. The ladder reads at a glance:
// chevrons (1-4), bars (5-7), stars (8-10), a star in laurels (11) and the
// all-gold badge (12); silver below the stars, gold from them on.
#include "engine/core/Image.h"

namespace content {

inline constexpr int kRankPictureCount = 13;

// Out-of-range indices draw picture 0.
eng::Image rankBadge(int index, int size = 160);

}  // namespace content
