#include "content/city/TerrainShaper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/city/ValueNoise.h"

namespace city {

namespace {

constexpr float kCellSize = 4.f;
constexpr float kRoadBlend = 24.f;  // m over which cut or fill meets the natural ground
constexpr float kCoveredDepth = 7.f;  // tunnel deeper than this runs under the ground, not in a cutting

float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

struct RoadField {
    std::vector<float> distance;  // to the road's edge; negative on it
    std::vector<float> height;
};

RoadField rasterRoads(const HeightField& t, const CityPlan& plan, const RoadNetwork& roads) {
    const int nx = t.cellsX() + 1, nz = t.cellsZ() + 1;
    RoadField f{std::vector<float>(std::size_t(nx) * nz, 1e9f), std::vector<float>(std::size_t(nx) * nz, plan.groundLevel)};
    for (int r = 0; r < int(roads.roads.size()); ++r) {
        const CityRoad& road = roads.roads[std::size_t(r)];
        if (road.structure == RoadStructure::Bridge) continue;  // the river runs under it
        auto pts = roads.polyline(r);
        float hw = road.totalHalfWidth() + 1.f;
        for (std::size_t s = 0; s + 1 < pts.size(); ++s) {
            eng::Vec3 a = pts[s], b = pts[s + 1];
            if (road.structure == RoadStructure::Tunnel &&
                plan.groundLevel - std::max(a.y, b.y) >= kCoveredDepth)
                continue;
            float pad = hw + kRoadBlend;
            int i0 = std::max(0, int((std::min(a.x, b.x) - pad - t.minX()) / kCellSize));
            int i1 = std::min(nx - 1, int((std::max(a.x, b.x) + pad - t.minX()) / kCellSize) + 1);
            int j0 = std::max(0, int((std::min(a.z, b.z) - pad - t.minZ()) / kCellSize));
            int j1 = std::min(nz - 1, int((std::max(a.z, b.z) + pad - t.minZ()) / kCellSize) + 1);
            eng::Vec2 ab{b.x - a.x, b.z - a.z};
            float len2 = std::max(1e-6f, glm::dot(ab, ab));
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    eng::Vec2 p{t.minX() + float(i) * kCellSize - a.x, t.minZ() + float(j) * kCellSize - a.z};
                    float u = std::clamp(glm::dot(p, ab) / len2, 0.f, 1.f);
                    float d = glm::length(p - ab * u) - hw;
                    std::size_t k = std::size_t(j) * nx + i;
                    if (d < f.distance[k]) {
                        f.distance[k] = d;
                        f.height[k] = a.y + (b.y - a.y) * u;
                    }
                }
        }
    }
    for (const TurningCircle& c : roads.turningCircles) {
        float pad = c.radius + kRoadBlend;
        int i0 = std::max(0, int((c.center.x - pad - t.minX()) / kCellSize)), i1 = std::min(nx - 1, int((c.center.x + pad - t.minX()) / kCellSize) + 1);
        int j0 = std::max(0, int((c.center.z - pad - t.minZ()) / kCellSize)), j1 = std::min(nz - 1, int((c.center.z + pad - t.minZ()) / kCellSize) + 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                float d = std::hypot(t.minX() + float(i) * kCellSize - c.center.x, t.minZ() + float(j) * kCellSize - c.center.z) - c.radius;
                std::size_t k = std::size_t(j) * nx + i;
                if (d < f.distance[k]) f.distance[k] = d, f.height[k] = c.center.y;
            }
    }
    return f;
}

float naturalHeight(const CityPlan& plan, const ValueNoise& hills, float x, float z) {
    float edge = std::max(std::abs(x), std::abs(z));
    float country = smoothstep(plan.suburbHalfSize + 20.f, plan.countryLoopHalfSize - 80.f, edge);
    float suburb = smoothstep(plan.ringHalfSize, plan.ringHalfSize + 200.f, edge) * (1.f - country);
    float h = plan.groundLevel;
    if (suburb > 0) h += suburb * 1.2f * (hills.fractal(x, z, 260.f, 2) + 0.3f);
    if (country > 0) h += country * 26.f * std::max(-0.15f, hills.fractal(x + 5000.f, z, 420.f, 4) + 0.25f);
    return h;
}

float riverHeight(const CityPlan& plan, float across) {
    const River& r = plan.river;
    float d = std::abs(across);
    if (d < r.halfWidth) {
        float t = d / r.halfWidth;
        return r.bedHeight + (r.surfaceHeight - 0.8f - r.bedHeight) * t * t;
    }
    float t = std::clamp((d - r.halfWidth) / r.bankWidth, 0.f, 1.f);
    return r.surfaceHeight - 0.8f + (plan.groundLevel - (r.surfaceHeight - 0.8f)) * t;
}

}  // namespace

HeightField shapeTerrain(const CityPlan& plan, const RoadNetwork& roads, std::uint64_t seed) {
    HeightField t;
    const int cells = int(2.f * plan.worldHalfSize / kCellSize);
    t.reset(-plan.worldHalfSize, -plan.worldHalfSize, kCellSize, cells, cells, plan.groundLevel, SurfaceLayer::Grass);
    ValueNoise hills(seed ^ 0x48696C6Cull), patches(seed ^ 0x44697274ull);
    RoadField road = rasterRoads(t, plan, roads);
    const River& river = plan.river;
    const int nx = t.cellsX() + 1;

    for (int j = 0; j <= t.cellsZ(); ++j)
        for (int i = 0; i <= t.cellsX(); ++i) {
            float x = t.minX() + float(i) * kCellSize, z = t.minZ() + float(j) * kCellSize;
            float h = naturalHeight(plan, hills, x, z);
            float across = river.offsetFromCenter(x, z);
            float zone = river.halfWidth + river.bankWidth;
            if (std::abs(across) < zone + 40.f) {
                // The river valley: its own profile inside, easing into the land over 40 m outside.
                float w = smoothstep(zone, zone + 40.f, std::abs(across));
                h = riverHeight(plan, across) * (1.f - w) + h * w;
            }
            std::size_t k = std::size_t(j) * nx + i;
            float d = road.distance[k];
            if (d < kRoadBlend && std::abs(across) >= zone) {
                float w = d <= 0.f ? 0.f : smoothstep(0.f, kRoadBlend, d);
                h = road.height[k] * (1.f - w) + h * w;
            }
            t.vertex(i, j) = h;
        }

    for (int j = 0; j < t.cellsZ(); ++j)
        for (int i = 0; i < t.cellsX(); ++i) {
            float x = t.minX() + (float(i) + 0.5f) * kCellSize, z = t.minZ() + (float(j) + 0.5f) * kCellSize;
            std::size_t k = std::size_t(j) * nx + i;
            float d = 0.25f * (road.distance[k] + road.distance[k + 1] + road.distance[k + nx] + road.distance[k + nx + 1]);
            float across = std::abs(river.offsetFromCenter(x, z));
            SurfaceLayer s = SurfaceLayer::Grass;
            if (across < river.halfWidth + river.bankWidth * 0.7f) s = SurfaceLayer::Sand;
            else if (d < 0.f) s = SurfaceLayer::Asphalt;
            else if (plan.inDowntown(x, z) && std::max(std::abs(x), std::abs(z)) < plan.downtownHalfSize + 8.f)
                s = SurfaceLayer::Asphalt;  // blocks are paved; parks paint their lawns later
            else if (patches.fractal(x, z, 120.f, 3) > 0.3f && std::max(std::abs(x), std::abs(z)) > plan.suburbHalfSize + 30.f)
                s = SurfaceLayer::Dirt;  // fields and tracks in the open country
            t.cell(i, j) = s;
        }
    return t;
}

void paintAreas(HeightField& t, const Scenery& scenery) {
    auto paint = [&](const OrientedBox& box, SurfaceLayer s) {
        float r = box.footprintRadius();
        int i0 = std::max(0, int((box.center.x - r - t.minX()) / t.cellSize()));
        int i1 = std::min(t.cellsX() - 1, int((box.center.x + r - t.minX()) / t.cellSize()));
        int j0 = std::max(0, int((box.center.z - r - t.minZ()) / t.cellSize()));
        int j1 = std::min(t.cellsZ() - 1, int((box.center.z + r - t.minZ()) / t.cellSize()));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                eng::Vec3 c{t.minX() + (float(i) + 0.5f) * t.cellSize(), 0, t.minZ() + (float(j) + 0.5f) * t.cellSize()};
                if (box.containsXZ(c)) t.cell(i, j) = s;
            }
    };
    for (const Park& p : scenery.parks) {
        paint(p.area, p.plaza ? SurfaceLayer::Asphalt : SurfaceLayer::Grass);
        for (const auto& path : p.paths)
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                eng::Vec3 a = path[k], b = path[k + 1];
                OrientedBox seg;
                seg.center = (a + b) * 0.5f;
                seg.halfExtents = {1.5f, 0.1f, std::hypot(b.x - a.x, b.z - a.z) * 0.5f};
                seg.yawDegrees = std::atan2(b.x - a.x, b.z - a.z) * eng::kRad2Deg;
                paint(seg, SurfaceLayer::Dirt);
            }
    }
    for (const Lot& l : scenery.lots) paint(l.area, SurfaceLayer::Asphalt);
}

}  // namespace city
