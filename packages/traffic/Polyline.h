#pragma once
// Arc-length helpers over a list of points in the horizontal plane (y is
// carried along but ignored for distances along the line).
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace traffic {

// Cumulative horizontal distance at each point; the first entry is 0.
std::vector<float> cumulativeLengths(std::span<const eng::Vec3> points);

// Position at distance s along the line, clamped to its ends.
eng::Vec3 pointAlong(std::span<const eng::Vec3> points, std::span<const float> cumulative, float s);

// Unit horizontal direction of the segment containing distance s.
eng::Vec3 directionAlong(std::span<const eng::Vec3> points, std::span<const float> cumulative, float s);

struct Projection {
    int segment = 0;     // index of the segment's first point
    float along = 0.f;   // distance along the whole line
    float distance = 0;  // horizontal distance from the query point
    eng::Vec3 point{};
};

// Closest point of segments [firstSegment, lastSegment] to p (horizontal).
Projection projectOnto(std::span<const eng::Vec3> points, std::span<const float> cumulative, const eng::Vec3& p,
                       int firstSegment = 0, int lastSegment = -1);

float horizontalDistance(const eng::Vec3& a, const eng::Vec3& b);

}  // namespace traffic
