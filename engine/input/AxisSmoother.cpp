#include "engine/input/AxisSmoother.h"

#include "engine/core/Math.h"

namespace eng {

float AxisSmoother::advance(float target, float dt) {
    if (!(dt > 0)) return value_;
    if (target != 0) {
        if (snap && value_ != 0 && (value_ > 0) != (target > 0)) value_ = 0;
        value_ = moveTowards(value_, target, sensitivity * dt);
    } else {
        value_ = moveTowards(value_, 0, gravity * dt);
    }
    return value_;
}

}  // namespace eng
