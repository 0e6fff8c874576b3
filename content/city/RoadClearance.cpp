#include "content/city/RoadClearance.h"

#include <algorithm>
#include <cmath>

namespace city {

namespace {
float distanceToSegment(const eng::Vec3& p, const eng::Vec3& a, const eng::Vec3& b, eng::Vec3* closest) {
    eng::Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
    float len2 = glm::dot(ab, ab);
    float t = len2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
    if (closest) *closest = a + (b - a) * t;
    return glm::length(ap - ab * t);
}
}  // namespace

RoadClearance::RoadClearance(const RoadNetwork& roads, float cellSize) : cellSize_(cellSize) {
    for (int r = 0; r < int(roads.roads.size()); ++r) {
        auto pts = roads.polyline(r);
        float hw = roads.roads[std::size_t(r)].totalHalfWidth();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) segments_.push_back({pts[i], pts[i + 1], hw, r});
    }
    for (const TurningCircle& c : roads.turningCircles)
        segments_.push_back({c.center, c.center, c.radius, roads.nodeRoad(c.node)});
    cellsX_ = cellsZ_ = int(4000.f / cellSize_) + 1;
    cells_.assign(std::size_t(cellsX_) * cellsZ_, {});
    for (int s = 0; s < int(segments_.size()); ++s) {
        const Segment& g = segments_[std::size_t(s)];
        float pad = g.halfWidth;
        int x0 = std::clamp(int((std::min(g.a.x, g.b.x) - pad - minX_) / cellSize_), 0, cellsX_ - 1);
        int x1 = std::clamp(int((std::max(g.a.x, g.b.x) + pad - minX_) / cellSize_), 0, cellsX_ - 1);
        int z0 = std::clamp(int((std::min(g.a.z, g.b.z) - pad - minZ_) / cellSize_), 0, cellsZ_ - 1);
        int z1 = std::clamp(int((std::max(g.a.z, g.b.z) + pad - minZ_) / cellSize_), 0, cellsZ_ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) cells_[std::size_t(z) * cellsX_ + x].push_back(s);
    }
}

void RoadClearance::gather(const eng::Vec3& p, float radius, std::vector<int>& out) const {
    out.clear();
    if (!std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(radius)) return;
    int x0 = std::clamp(int((p.x - radius - minX_) / cellSize_), 0, cellsX_ - 1);
    int x1 = std::clamp(int((p.x + radius - minX_) / cellSize_), 0, cellsX_ - 1);
    int z0 = std::clamp(int((p.z - radius - minZ_) / cellSize_), 0, cellsZ_ - 1);
    int z1 = std::clamp(int((p.z + radius - minZ_) / cellSize_), 0, cellsZ_ - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const auto& c = cells_[std::size_t(z) * cellsX_ + x];
            out.insert(out.end(), c.begin(), c.end());
        }
}

float RoadClearance::clearance(const eng::Vec3& p, float searchRadius) const {
    thread_local std::vector<int> found;
    gather(p, searchRadius, found);
    float best = searchRadius;
    for (int s : found) {
        const Segment& g = segments_[std::size_t(s)];
        best = std::min(best, distanceToSegment(p, g.a, g.b, nullptr) - g.halfWidth);
    }
    return best;
}

namespace {
// Distance between a segment and an axis-aligned rectangle centred at the origin (0 when they touch).
float segmentToRect(eng::Vec2 a, eng::Vec2 b, eng::Vec2 half) {
    auto pointToRect = [&](eng::Vec2 p) {
        eng::Vec2 d = glm::max(glm::abs(p) - half, eng::Vec2{0, 0});
        return glm::length(d);
    };
    auto pointToSeg = [](eng::Vec2 p, eng::Vec2 s0, eng::Vec2 s1) {
        eng::Vec2 ab = s1 - s0;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 1e-9f ? std::clamp(glm::dot(p - s0, ab) / len2, 0.f, 1.f) : 0.f;
        return glm::length(p - (s0 + ab * t));
    };
    // Liang-Barsky clip: does the segment pass through the rectangle?
    float t0 = 0, t1 = 1;
    eng::Vec2 d = b - a;
    bool inside = true;
    for (int axis = 0; axis < 2 && inside; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            float pp = sign * d[axis], q = half[axis] - sign * a[axis];
            if (std::abs(pp) < 1e-9f) {
                if (q < 0) inside = false;
                continue;
            }
            float r = q / pp;
            if (pp < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
        }
        if (t0 > t1) inside = false;
    }
    if (inside) return 0.f;
    float best = std::min(pointToRect(a), pointToRect(b));
    for (eng::Vec2 c : {eng::Vec2{half.x, half.y}, eng::Vec2{-half.x, half.y}, eng::Vec2{half.x, -half.y},
                        eng::Vec2{-half.x, -half.y}})
        best = std::min(best, pointToSeg(c, a, b));
    return best;
}
}  // namespace

float RoadClearance::clearance(const OrientedBox& box, float searchRadius) const {
    thread_local std::vector<int> found;
    gather(box.center, searchRadius + box.footprintRadius(), found);
    eng::Vec3 ax = box.axisX(), az = box.axisZ();
    auto local = [&](const eng::Vec3& p) {
        eng::Vec3 d = p - box.center;
        return eng::Vec2{d.x * ax.x + d.z * ax.z, d.x * az.x + d.z * az.z};
    };
    eng::Vec2 half{box.halfExtents.x, box.halfExtents.z};
    float best = searchRadius;
    for (int s : found) {
        const Segment& g = segments_[std::size_t(s)];
        best = std::min(best, segmentToRect(local(g.a), local(g.b), half) - g.halfWidth);
    }
    return best;
}

int RoadClearance::nearestRoad(const eng::Vec3& p, float searchRadius, eng::Vec3* onCenterLine) const {
    thread_local std::vector<int> found;
    gather(p, searchRadius, found);
    int road = -1;
    float best = searchRadius;
    for (int s : found) {
        const Segment& g = segments_[std::size_t(s)];
        eng::Vec3 c;
        float d = distanceToSegment(p, g.a, g.b, &c);
        if (d < best) {
            best = d, road = g.road;
            if (onCenterLine) *onCenterLine = c;
        }
    }
    return road;
}

}  // namespace city
