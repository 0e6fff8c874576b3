#pragma once
// Scene-wide lighting: ambient light, fog and the sky. A scene builder sets
// these; loading a scene does not reset them, so each builder sets what it needs.
#include "engine/core/Math.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct SkySettings {
    Color top{0.23f, 0.45f, 0.82f, 1.f};
    Color horizon{0.72f, 0.82f, 0.92f, 1.f};
    Color ground{0.36f, 0.36f, 0.34f, 1.f};
    float sunSize = 0.035f;     // angular radius of the disc, radians
    float sunGlow = 0.25f;      // strength of the halo around it
};

struct RenderSettings {
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.f};
    Color ambientGround{0.25f, 0.23f, 0.2f, 1.f};  // ambient from below (hemisphere)
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.72f, 0.8f, 0.88f, 1.f};
    float fogDensity = 0.01f;
    float fogStartDistance = 50.f;
    float fogEndDistance = 600.f;
    SkySettings sky;

    static RenderSettings& current();
    static void reset() { current() = RenderSettings{}; }

    // How much fog covers a point at `distance` (0 clear .. 1 only fog).
    float fogAmount(float distance) const;
};

}  // namespace eng
