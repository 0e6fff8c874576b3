#pragma once
// The two tyre set-ups the package offers. Normal keeps the rear planted;
// drift lets the rear let go earlier and hold a slide.
#include "engine/physics/WheelFrictionCurve.h"

namespace vehicle {

enum class HandlingPreset { Normal, Drift };

struct TyreSetup {
    eng::WheelFrictionCurve forward;
    eng::WheelFrictionCurve frontSideways;
    eng::WheelFrictionCurve rearSideways;
};

inline TyreSetup tyreSetupFor(HandlingPreset p) {
    // Curves per unit of load: {extremum slip, value, asymptote slip, value, stiffness}.
    // Forward slip is a slip ratio, sideways slip an angle in radians.
    if (p == HandlingPreset::Drift)
        return {{0.18f, 1.15f, 0.6f, 0.85f, 1}, {0.16f, 1.1f, 0.5f, 0.85f, 1}, {0.14f, 0.95f, 0.45f, 0.7f, 1}};
    return {{0.18f, 1.2f, 0.6f, 0.9f, 1}, {0.16f, 1.15f, 0.5f, 0.9f, 1}, {0.15f, 1.2f, 0.5f, 0.95f, 1}};
}

}  // namespace vehicle
