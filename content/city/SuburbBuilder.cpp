#include "content/city/SuburbBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/city/BuildingFactory.h"
#include "content/city/FootprintGrid.h"
#include "content/city/ValueNoise.h"
#include "packages/traffic/Polyline.h"

namespace city {

namespace {

constexpr float kPlotSpacing = 27.f;
constexpr float kEndClearance = 22.f;  // no house right at a junction

float yawFacing(const eng::Vec3& dir) { return std::atan2(dir.x, dir.z) * eng::kRad2Deg; }

float groundUnder(const HeightField& t, const OrientedBox& b) {
    float lowest = t.height(b.center.x, b.center.z);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            eng::Vec3 c = b.center + b.axisX() * (sx * b.halfExtents.x) + b.axisZ() * (sz * b.halfExtents.z);
            lowest = std::min(lowest, t.height(c.x, c.z));
        }
    return lowest;  // the floor sits on the lowest corner, the rest is foundation
}

bool plotAllowed(const CityPlan& plan, const RoadClearance& clearance, const OrientedBox& plot) {
    if (plan.river.inRiverZone(plot.center.x, plot.center.z, plot.footprintRadius() + 6.f)) return false;
    if (std::max(std::abs(plot.center.x), std::abs(plot.center.z)) > plan.worldHalfSize - 30.f) return false;
    return clearance.clearance(plot) >= 2.f;
}

}  // namespace

void buildSuburbs(const CityPlan& plan, const RoadNetwork& roads, const RoadClearance& clearance,
                  const HeightField& terrain, eng::Random& r, Scenery& s) {
    FootprintGrid taken(plan.worldHalfSize, 4.f);
    for (const Building& b : s.buildings) taken.occupy(b.footprint, 1.f);
    for (int ri = 0; ri < int(roads.roads.size()); ++ri) {
        const CityRoad& road = roads.roads[std::size_t(ri)];
        if (road.structure != RoadStructure::Surface || road.kind == RoadKind::Ring) continue;
        auto pts = roads.polyline(ri);
        eng::Vec3 midPoint = (pts.front() + pts.back()) * 0.5f;
        if (plan.inDowntown(midPoint.x, midPoint.z)) continue;
        bool country = road.kind == RoadKind::CountryRoad;
        auto cum = traffic::cumulativeLengths(pts);
        for (float along = kEndClearance; along < cum.back() - kEndClearance; along += kPlotSpacing) {
            eng::Vec3 p = traffic::pointAlong(pts, cum, along), dir = traffic::directionAlong(pts, cum, along);
            eng::Vec3 right{dir.z, 0, -dir.x};
            for (float side : {-1.f, 1.f}) {
                if (r.value01() > (country ? 0.05f : 0.82f)) continue;
                bool barn = country && r.value01() < 0.5f;
                OrientedBox plot;
                plot.halfExtents = barn ? eng::Vec3{9.f, 0.1f, 6.f} : eng::Vec3{r.range(4.5f, 7.f), 0.1f, r.range(4.f, 5.5f)};
                float setback = r.range(6.f, 9.f);
                plot.center = p + right * (side * (road.totalHalfWidth() + setback + plot.halfExtents.z));
                plot.yawDegrees = yawFacing(right * -side);  // the front looks at the street
                if (!plotAllowed(plan, clearance, plot) || !taken.isFree(plot, 2.f)) continue;
                plot.center.y = groundUnder(terrain, plot);
                Building b = country ? makeFarmBuilding(plot, barn, r) : makeHouse(plot, r);
                taken.occupy(plot, 2.f);
                s.buildings.push_back(b);
                if (r.value01() < 0.65f) {
                    Tree t;
                    t.position = plot.center - plot.axisZ() * (plot.halfExtents.z + r.range(3.f, 6.f)) +
                                 plot.axisX() * r.range(-plot.halfExtents.x, plot.halfExtents.x);
                    if (clearance.clearance(t.position) < 3.f) continue;
                    t.position.y = terrain.height(t.position.x, t.position.z);
                    t.height = r.range(5.f, 10.f);
                    t.crownRadius = t.height * 0.35f;
                    t.kind = r.value01() < 0.7f ? TreeKind::Broadleaf : TreeKind::Conifer;
                    s.trees.push_back(t);
                }
            }
        }
    }
}

void plantCountryside(const CityPlan& plan, const RoadClearance& clearance, const HeightField& terrain,
                      std::uint64_t seed, Scenery& s) {
    ValueNoise woods(seed ^ 0x576F6F64ull);
    eng::Random r(seed ^ 0x54726565ull);
    FootprintGrid taken(plan.worldHalfSize, 4.f);
    for (const Building& b : s.buildings) taken.occupy(b.footprint, 2.f);
    const float inner = plan.suburbHalfSize + 30.f, outer = plan.worldHalfSize - 20.f;
    for (int k = 0; k < 26000; ++k) {
        eng::Vec3 p{r.range(-outer, outer), 0, r.range(-outer, outer)};
        if (std::max(std::abs(p.x), std::abs(p.z)) < inner) continue;
        float density = woods.fractal(p.x, p.z, 260.f, 3);
        if (density < 0.05f + r.value01() * 0.35f) continue;  // woods where the noise is high, thinning at their edges
        if (plan.river.inRiverZone(p.x, p.z, 4.f) || clearance.clearance(p) < 5.f) continue;
        OrientedBox trunk;
        trunk.center = p;
        trunk.halfExtents = {1.f, 1.f, 1.f};
        if (!taken.isFree(trunk, 0.f)) continue;
        Tree t;
        t.position = {p.x, terrain.height(p.x, p.z), p.z};
        t.kind = r.value01() < 0.65f ? TreeKind::Conifer : TreeKind::Broadleaf;
        t.height = r.range(7.f, 15.f);
        t.crownRadius = t.height * (t.kind == TreeKind::Conifer ? 0.25f : 0.38f);
        s.trees.push_back(t);
    }
}

}  // namespace city
