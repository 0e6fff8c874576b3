#include "packages/traffic/Polyline.h"

#include <algorithm>
#include <cmath>

namespace traffic {

float horizontalDistance(const eng::Vec3& a, const eng::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::vector<float> cumulativeLengths(std::span<const eng::Vec3> points) {
    std::vector<float> out(points.size(), 0.f);
    for (std::size_t i = 1; i < points.size(); ++i) out[i] = out[i - 1] + horizontalDistance(points[i - 1], points[i]);
    return out;
}

namespace {
int segmentAt(std::span<const float> cumulative, float s) {
    if (cumulative.size() < 2) return 0;
    auto it = std::upper_bound(cumulative.begin(), cumulative.end(), s);
    int i = int(it - cumulative.begin()) - 1;
    return std::clamp(i, 0, int(cumulative.size()) - 2);
}
}  // namespace

eng::Vec3 pointAlong(std::span<const eng::Vec3> points, std::span<const float> cumulative, float s) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    int i = segmentAt(cumulative, s);
    float len = cumulative[i + 1] - cumulative[i];
    float t = len > 1e-6f ? std::clamp((s - cumulative[i]) / len, 0.f, 1.f) : 0.f;
    return points[i] + (points[i + 1] - points[i]) * t;
}

eng::Vec3 directionAlong(std::span<const eng::Vec3> points, std::span<const float> cumulative, float s) {
    if (points.size() < 2) return eng::vec::forward;
    int i = segmentAt(cumulative, s);
    eng::Vec3 d = points[i + 1] - points[i];
    d.y = 0;
    float len = std::hypot(d.x, d.z);
    return len > 1e-6f ? d / len : eng::vec::forward;
}

Projection projectOnto(std::span<const eng::Vec3> points, std::span<const float> cumulative, const eng::Vec3& p,
                       int firstSegment, int lastSegment) {
    Projection best;
    best.distance = 1e30f;
    if (points.empty()) return best;
    if (points.size() == 1) {
        best.point = points[0];
        best.distance = horizontalDistance(p, points[0]);
        return best;
    }
    int last = lastSegment < 0 ? int(points.size()) - 2 : std::min(lastSegment, int(points.size()) - 2);
    int first = std::clamp(firstSegment, 0, last);
    for (int i = first; i <= last; ++i) {
        eng::Vec2 a{points[i].x, points[i].z}, b{points[i + 1].x, points[i + 1].z}, q{p.x, p.z};
        eng::Vec2 ab = b - a;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 1e-9f ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
        eng::Vec2 c = a + ab * t;
        float d = glm::length(q - c);
        if (d < best.distance) {
            best.distance = d;
            best.segment = i;
            best.along = cumulative[i] + (cumulative[i + 1] - cumulative[i]) * t;
            best.point = points[i] + (points[i + 1] - points[i]) * t;
        }
    }
    return best;
}

}  // namespace traffic
