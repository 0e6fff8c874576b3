#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace eng {

RenderSettings& RenderSettings::current() {
    static RenderSettings s;
    return s;
}

float RenderSettings::fogAmount(float d) const {
    if (!fog) return 0.f;
    d = std::max(0.f, d);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            if (span <= 0.f) return d >= fogEndDistance ? 1.f : 0.f;
            return std::clamp((d - fogStartDistance) / span, 0.f, 1.f);
        }
        case FogMode::Exponential: return 1.f - std::exp(-fogDensity * d);
        case FogMode::ExponentialSquared: return 1.f - std::exp(-(fogDensity * d) * (fogDensity * d));
    }
    return 0.f;
}

}  // namespace eng
