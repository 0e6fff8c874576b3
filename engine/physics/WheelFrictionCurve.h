#pragma once
// Tyre force per unit of load as a function of slip: rises from 0 to the
// extremum, eases to the asymptote, then stays flat. Multiplied by stiffness.
namespace eng {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    // Force / load for a slip magnitude (sign is ignored), stiffness included.
    float evaluate(float slip) const;
    float peak() const { return extremumValue * stiffness; }
};

}  // namespace eng
