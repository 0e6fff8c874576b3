#pragma once
// A response curve: key points (x, y) joined by straight segments and held
// flat beyond the first and last key. Steering uses it to shape a 0..1 input
// into a 0..1 output; only evaluation is needed, so no tangents are kept.
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

class ResponseCurve {
public:
    ResponseCurve() = default;
    // Keys in any order; they are sorted by x.
    ResponseCurve(std::initializer_list<eng::Vec2> keys);

    static ResponseCurve Linear() { return {{0, 0}, {1, 1}}; }

    // 0 without keys; the first or last key's y outside their range.
    float Evaluate(float x) const;
    const std::vector<eng::Vec2>& keys() const { return keys_; }

private:
    std::vector<eng::Vec2> keys_;
};
