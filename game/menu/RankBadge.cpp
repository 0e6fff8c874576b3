#include "game/menu/RankBadge.h"

#include <algorithm>

int RankBadge::PictureNumber(int rankPoints) {
    // Floor division: -1 point (no rank) is step -1, picture 0, where
    // truncation would give picture 1.
    int step = rankPoints / kPointsPerStep;
    if (rankPoints % kPointsPerStep < 0) --step;
    return std::clamp(step + 1, 0, kLastPicture);
}
