#pragma once
// Positions along a polyline by arc length (horizontal), for laying marks
// and ribbons at even spacing regardless of how the line was sampled.
#include <vector>

#include "engine/core/Math.h"

namespace content {

class PolylineWalker {
public:
    explicit PolylineWalker(std::vector<eng::Vec3> points);
    float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
    eng::Vec3 pointAt(float s) const;
    eng::Vec3 directionAt(float s) const;  // unit, horizontal
    // s0, the line's corners between s0 and s1, and s1; pieces longer than maxPiece are split evenly.
    std::vector<float> breaks(float s0, float s1, float maxPiece) const;
    // Horizontal unit vector to the right of the direction (y up, z north).
    static eng::Vec3 rightOf(const eng::Vec3& d) { return {d.z, 0, -d.x}; }

private:
    std::size_t segmentAt(float s) const;
    std::vector<eng::Vec3> points_;
    std::vector<float> cumulative_;
};

}  // namespace content
