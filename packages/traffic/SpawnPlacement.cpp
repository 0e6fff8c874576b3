#include "packages/traffic/SpawnPlacement.h"

#include <algorithm>
#include <cmath>

#include "packages/traffic/Polyline.h"

namespace traffic {

namespace {
constexpr float kSampleStep = 12.f;  // m between candidate points along a lane
}

bool isInView(const SpawnQuery& q, const eng::Vec3& p) {
    eng::Vec3 d = p - q.eye;
    d.y = 0;
    eng::Vec3 v = q.viewDirection;
    v.y = 0;
    float dl = std::hypot(d.x, d.z), vl = std::hypot(v.x, v.z);
    if (dl < 1e-3f || vl < 1e-3f) return true;
    float cosAngle = (d.x * v.x + d.z * v.z) / (dl * vl);
    return cosAngle >= std::cos(q.halfFieldOfViewDegrees * eng::kDeg2Rad);
}

void findSpawnPlaces(const LaneGraph& graph, const SpawnQuery& q, int wanted, eng::Random& random,
                     SpawnScratch& scratch, std::vector<LanePosition>& out) {
    out.clear();
    if (wanted <= 0) return;
    auto& refs = scratch.refs;
    graph.grid().gather(q.center, q.maxRange, refs);
    std::sort(refs.begin(), refs.end(),
              [](auto a, auto b) { return a.lane != b.lane ? a.lane < b.lane : a.segment < b.segment; });
    refs.erase(std::unique(refs.begin(), refs.end(),
                           [](auto a, auto b) { return a.lane == b.lane && a.segment == b.segment; }),
               refs.end());

    auto& candidates = scratch.candidates;
    candidates.clear();
    for (const auto& r : refs) {
        const Lane& lane = graph.lane(r.lane);
        if (lane.isConnector()) continue;
        float s0 = lane.cumulative[std::size_t(r.segment)], s1 = lane.cumulative[std::size_t(r.segment) + 1];
        // Samples on a fixed lattice along the lane, so neighbouring segments do not double up.
        for (float s = std::ceil(s0 / kSampleStep) * kSampleStep; s < s1; s += kSampleStep) {
            if (s < q.endClearance || s > lane.length() - q.endClearance) continue;
            LanePosition p = graph.positionAt(r.lane, s);
            float d = horizontalDistance(p.point, q.center);
            if (d < q.minRange || d > q.maxRange || isInView(q, p.point)) continue;
            p.distance = d;
            candidates.push_back(p);
        }
    }
    for (std::size_t i = candidates.size(); i > 1; --i)
        std::swap(candidates[i - 1], candidates[std::size_t(random.range(0, int(i)))]);

    // Every candidate is checked against every car: kept sorted by x, a check
    // only looks at the points within minSpacing in x, not at the whole city's traffic.
    auto& taken = scratch.taken;
    taken.assign(q.occupied.begin(), q.occupied.end());
    auto byX = [](const eng::Vec3& a, const eng::Vec3& b) { return a.x < b.x; };
    std::sort(taken.begin(), taken.end(), byX);
    auto clear = [&](const eng::Vec3& p) {
        auto it = std::lower_bound(taken.begin(), taken.end(), eng::Vec3{p.x - q.minSpacing, 0, 0}, byX);
        for (; it != taken.end() && it->x <= p.x + q.minSpacing; ++it)
            if (horizontalDistance(*it, p) < q.minSpacing) return false;
        return true;
    };
    for (const auto& c : candidates) {
        if (int(out.size()) >= wanted) break;
        if (!clear(c.point)) continue;
        out.push_back(c);
        taken.insert(std::upper_bound(taken.begin(), taken.end(), c.point, byX), c.point);
    }
}

std::vector<LanePosition> findSpawnPlaces(const LaneGraph& graph, const SpawnQuery& q, int wanted,
                                          eng::Random& random) {
    SpawnScratch scratch;
    std::vector<LanePosition> out;
    findSpawnPlaces(graph, q, wanted, random, scratch, out);
    return out;
}

}  // namespace traffic
