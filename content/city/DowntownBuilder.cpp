#include "content/city/DowntownBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/city/BuildingFactory.h"

namespace city {

namespace {

constexpr float kSetback = 1.f;  // between sidewalk and facade
constexpr float kGap = 2.5f;     // between neighbouring buildings

OrientedBox rect(float x0, float z0, float x1, float z1, float y) {
    OrientedBox b;
    b.center = {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f};
    b.halfExtents = {(x1 - x0) * 0.5f, 0.1f, (z1 - z0) * 0.5f};
    return b;
}

void addTrees(const OrientedBox& area, int count, float avoidPathWidth, eng::Random& r, Scenery& s) {
    for (int k = 0; k < count; ++k) {
        float u = r.range(-0.9f, 0.9f), v = r.range(-0.9f, 0.9f);
        // Keep off the diagonal footpaths.
        if (std::abs(std::abs(u) - std::abs(v)) * std::min(area.halfExtents.x, area.halfExtents.z) < avoidPathWidth) continue;
        Tree t;
        t.position = area.center + area.axisX() * (u * area.halfExtents.x) + area.axisZ() * (v * area.halfExtents.z);
        t.height = r.range(6.f, 12.f);
        t.crownRadius = t.height * r.range(0.3f, 0.42f);
        t.kind = r.value01() < 0.8f ? TreeKind::Broadleaf : TreeKind::Conifer;
        s.trees.push_back(t);
    }
}

void addPark(const OrientedBox& area, bool plaza, eng::Random& r, Scenery& s) {
    Park p;
    p.area = area;
    p.plaza = plaza;
    eng::Vec3 ax = area.axisX() * area.halfExtents.x, az = area.axisZ() * area.halfExtents.z;
    p.paths.push_back({area.center - ax - az, area.center + ax + az});
    p.paths.push_back({area.center - ax + az, area.center + ax - az});
    s.parks.push_back(p);
    addTrees(area, plaza ? 10 : int(r.range(14.f, 26.f)), 3.f, r, s);
}

void fillBlock(const CityPlan& plan, const OrientedBox& block, const RoadClearance& clearance, eng::Random& r,
               Scenery& s) {
    float dist = plan.manhattanFromCenter(block.center.x, block.center.z) / plan.cityRadius;
    int nx = 1 + (r.value01() < 0.35f + dist * 0.5f) + (dist > 0.5f && r.value01() < 0.4f);
    int nz = 1 + (r.value01() < 0.35f + dist * 0.5f) + (dist > 0.5f && r.value01() < 0.4f);
    float x0 = block.center.x - block.halfExtents.x, z0 = block.center.z - block.halfExtents.z;
    float w = 2 * block.halfExtents.x / float(nx), d = 2 * block.halfExtents.z / float(nz);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            OrientedBox plot = rect(x0 + float(i) * w + (i ? kGap * 0.5f : 0.f), z0 + float(j) * d + (j ? kGap * 0.5f : 0.f),
                                    x0 + float(i + 1) * w - (i + 1 < nx ? kGap * 0.5f : 0.f),
                                    z0 + float(j + 1) * d - (j + 1 < nz ? kGap * 0.5f : 0.f), plan.groundLevel);
            if (clearance.clearance(plot) < kSetback * 0.5f) continue;
            float falloff = std::clamp(1.f - plan.manhattanFromCenter(plot.center.x, plot.center.z) / plan.cityRadius, 0.f, 1.f);
            float height = (10.f + 95.f * falloff * falloff) * r.range(0.55f, 1.35f);
            if (falloff > 0.6f && r.value01() < 0.08f) height *= 1.6f;  // an occasional landmark tower
            height = std::clamp(height, 8.f, 190.f);
            s.buildings.push_back(makeDowntownBuilding(plot, height, r));
        }
}

// The belt between the last downtown street and the ring: low-rise blocks and parks
// between the avenues that cross it.
void buildBelt(const CityPlan& plan, const RoadNetwork& roads, const RoadClearance& clearance, eng::Random& r,
               Scenery& s);

}  // namespace

float lineHalfWidth(const RoadNetwork& roads, bool vertical, float c) {
    float best = 0.f;
    for (const CityRoad& r : roads.roads) {
        const eng::Vec3& a = roads.nodes[std::size_t(r.from)].position;
        const eng::Vec3& b = roads.nodes[std::size_t(r.to)].position;
        float ca = vertical ? a.x : a.z, cb = vertical ? b.x : b.z;
        if (std::abs(ca - c) < 0.5f && std::abs(cb - c) < 0.5f) best = std::max(best, r.totalHalfWidth());
    }
    return best;
}

void buildDowntown(const CityPlan& plan, const RoadNetwork& roads, const RoadClearance& clearance, eng::Random& r,
                   Scenery& s) {
    auto lines = plan.downtownLines();
    std::vector<float> vw, hw;
    for (float v : lines) vw.push_back(lineHalfWidth(roads, true, v)), hw.push_back(lineHalfWidth(roads, false, v));
    const int n = int(lines.size()) - 1;
    const int mid = n / 2;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            OrientedBox block = rect(lines[i] + vw[i] + kSetback, lines[j] + hw[j] + kSetback,
                                     lines[i + 1] - vw[i + 1] - kSetback, lines[j + 1] - hw[j + 1] - kSetback,
                                     plan.groundLevel);
            if (block.halfExtents.x < 5.f || block.halfExtents.z < 5.f) continue;
            // The plaza and the park at the centre, a car park and the training ground are fixed,
            // so the places that missions use exist in every city.
            bool plaza = i == mid && j == mid, centralPark = i == mid - 1 && j == mid - 1;
            bool fixedLot = (i == 2 && j == 3) || (i == n - 3 && j == n - 4);
            float pick = r.value01();
            if (plaza || centralPark || (!fixedLot && pick < 0.06f)) addPark(block, plaza, r, s);
            else if (fixedLot || pick < 0.09f) s.lots.push_back({block, true});
            else fillBlock(plan, block, clearance, r, s);
        }
    buildBelt(plan, roads, clearance, r, s);
}

namespace {

void buildBelt(const CityPlan& plan, const RoadNetwork& roads, const RoadClearance& clearance, eng::Random& r,
               Scenery& s) {
    const float edge = plan.downtownHalfSize, ring = plan.ringHalfSize;
    std::vector<float> stops{-edge};
    for (float v : plan.downtownLines())
        if (plan.isMajorLine(v)) stops.push_back(v);
    stops.push_back(edge);
    for (int side = 0; side < 4; ++side) {
        bool alongX = side < 2;             // north and south belts run along x
        float sign = side % 2 ? -1.f : 1.f;
        float inner = edge + lineHalfWidth(roads, !alongX, sign * edge) + kSetback;
        float outer = ring - lineHalfWidth(roads, !alongX, sign * ring) - kSetback;
        for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
            float a = stops[k] + (k ? lineHalfWidth(roads, alongX, stops[k]) : 0.f) + kSetback;
            float b = stops[k + 1] - (k + 2 < stops.size() ? lineHalfWidth(roads, alongX, stops[k + 1]) : 0.f) - kSetback;
            float lo = std::min(sign * inner, sign * outer), hi = std::max(sign * inner, sign * outer);
            OrientedBox block = alongX ? rect(a, lo, b, hi, plan.groundLevel) : rect(lo, a, hi, b, plan.groundLevel);
            if (block.halfExtents.x < 5.f || block.halfExtents.z < 5.f) continue;
            if (r.value01() < 0.45f) addPark(block, false, r, s);
            else fillBlock(plan, block, clearance, r, s);
        }
    }
}

}  // namespace

}  // namespace city
