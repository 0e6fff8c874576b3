/*
 * Rounds a number itself before printing, so printf has no ties left to settle.
 */
#include "game/missions/dialogs/FixedDecimals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string FixedDecimals(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    if (!std::isfinite(value)) value = 0;
    const double scale = std::pow(10.0, decimals);
    // 0.25 with one decimal becomes 2.5, then 3, then 0.3; printf alone would give 0.2.
    double rounded = std::round(value * scale) / scale;  // std::round: halves away from zero
    if (rounded == 0) rounded = 0;                        // drops the sign of -0
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}
