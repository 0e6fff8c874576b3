#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::abs(slip);
    const float exS = std::max(extremumSlip, 1e-4f);
    const float asS = std::max(asymptoteSlip, exS + 1e-4f);
    float v;
    if (s <= exS) {
        // A parabola that peaks at the extremum with zero slope, so the force
        // never overshoots the peak between samples.
        float t = s / exS;
        v = extremumValue * t * (2 - t);
    } else if (s < asS) {
        float u = (s - exS) / (asS - exS);
        v = extremumValue + (asymptoteValue - extremumValue) * u * u * (3 - 2 * u);
    } else {
        v = asymptoteValue;
    }
    return v * stiffness;
}

}  // namespace eng
