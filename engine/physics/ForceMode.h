#pragma once

namespace eng {

// How AddForce and friends read their argument. Force and Acceleration act
// over the next step; Impulse and VelocityChange change the velocity at once.
enum class ForceMode {
    Force,           // N, divided by mass
    Acceleration,    // m/s², mass-independent
    Impulse,         // N·s, divided by mass
    VelocityChange,  // m/s, mass-independent
};

}  // namespace eng
