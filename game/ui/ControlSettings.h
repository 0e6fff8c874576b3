#pragma once
// Steering and flight response curves, kept on "Main Camera" so every scene
// tunes its controls in one place. The car copies the wheel and tilt curves
// when it starts; the others belong to control schemes this game does not use.
#include "engine/scene/Behaviour.h"
#include "game/ui/ResponseCurve.h"

class ControlSettings : public eng::Behaviour {
public:
    ResponseCurve FORWARD_CURVE = ResponseCurve::Linear();
    ResponseCurve TURN_CURVE = ResponseCurve::Linear();
    ResponseCurve STRAFE_CURVE = ResponseCurve::Linear();
    ResponseCurve THRUST_CURVE = ResponseCurve::Linear();
    ResponseCurve GYRO_CURVE = ResponseCurve::Linear();
    ResponseCurve TURN_CURVE_STICK = ResponseCurve::Linear();
    // Soft around the centre so small wheel and tilt movements hold a lane,
    // full lock still at full input.
    ResponseCurve TURN_CURVE_WHEEL{{0, 0}, {0.25f, 0.12f}, {0.6f, 0.5f}, {1, 1}};
    ResponseCurve TURN_CURVE_TILT{{0, 0}, {0.2f, 0.08f}, {0.6f, 0.45f}, {1, 1}};
};
