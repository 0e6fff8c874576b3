#pragma once
// The ramp of a digital axis: moves toward the pressed direction at
// `sensitivity` per second, back to 0 at `gravity` per second once released,
// and jumps to 0 first when the direction reverses (snap), so steering
// from full left to right does not crawl through the centre.

namespace eng {

class AxisSmoother {
public:
    float sensitivity = 3.f;
    float gravity = 3.f;
    bool snap = true;

    // target is -1, 0 or +1 (anything in between works too).
    float advance(float target, float dt);
    float value() const { return value_; }
    void reset() { value_ = 0; }

private:
    float value_ = 0;
};

}  // namespace eng
