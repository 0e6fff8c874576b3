#include "content/freeflight/PolylineWalker.h"

#include <algorithm>
#include <cmath>

namespace content {

PolylineWalker::PolylineWalker(std::vector<eng::Vec3> points) : points_(std::move(points)) {
    float s = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += std::hypot(points_[i].x - points_[i - 1].x, points_[i].z - points_[i - 1].z);
        cumulative_.push_back(s);
    }
}

std::size_t PolylineWalker::segmentAt(float s) const {
    if (points_.size() < 2) return 0;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    std::size_t i = it == cumulative_.begin() ? 0 : std::size_t(it - cumulative_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

eng::Vec3 PolylineWalker::pointAt(float s) const {
    if (points_.empty()) return eng::vec::zero;
    if (points_.size() == 1) return points_[0];
    const std::size_t i = segmentAt(s);
    const float len = cumulative_[i + 1] - cumulative_[i];
    const float t = len > 1e-6f ? std::clamp((s - cumulative_[i]) / len, 0.f, 1.f) : 0.f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

std::vector<float> PolylineWalker::breaks(float s0, float s1, float maxPiece) const {
    std::vector<float> corners{s0};
    for (float c : cumulative_)
        if (c > s0 + 0.01f && c < s1 - 0.01f) corners.push_back(c);
    corners.push_back(s1);
    std::vector<float> out{s0};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const float a = corners[i - 1], b = corners[i];
        const int n = std::max(1, int(std::ceil((b - a) / maxPiece)));
        for (int k = 1; k <= n; ++k) out.push_back(a + (b - a) * float(k) / float(n));
    }
    return out;
}

eng::Vec3 PolylineWalker::directionAt(float s) const {
    if (points_.size() < 2) return eng::vec::forward;
    const std::size_t i = segmentAt(s);
    eng::Vec3 d = points_[i + 1] - points_[i];
    d.y = 0;
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : eng::vec::forward;
}

}  // namespace content
