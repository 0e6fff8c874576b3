#include "content/freeflight/RoadBuilder.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Heights above the road line: asphalt over the terrain, paint over asphalt,
// junction squares between the two so crossing ribbons never fight.
constexpr float kAsphalt = 0.06f, kJunction = 0.07f, kPaint = 0.1f;
const eng::Color kAsphaltColor{0.22f, 0.22f, 0.235f}, kJunctionColor{0.215f, 0.215f, 0.23f};
const eng::Color kWhite{0.92f, 0.92f, 0.9f}, kYellow{0.95f, 0.75f, 0.2f};
const eng::Color kPaving{0.62f, 0.61f, 0.58f}, kKerb{0.72f, 0.72f, 0.7f}, kMedian{0.3f, 0.45f, 0.22f};

std::vector<float> junctionRadii(const city::RoadNetwork& net) {
    std::vector<float> widest(net.nodes.size(), 0.f), second(net.nodes.size(), 0.f);
    for (const city::CityRoad& r : net.roads)
        for (int n : {r.from, r.to}) {
            float w = r.carriagewayHalfWidth();
            auto k = std::size_t(n);
            if (w > widest[k]) second[k] = widest[k], widest[k] = w;
            else second[k] = std::max(second[k], w);
        }
    std::vector<float> radius(net.nodes.size(), 0.f);
    for (std::size_t k = 0; k < net.nodes.size(); ++k)
        if (net.nodes[k].degree >= 3) radius[k] = std::hypot(widest[k], second[k]) + 0.5f;
    return radius;
}

void laneMarks(const city::CityRoad& road, const PolylineWalker& line, float s0, float s1, RoadSurfaces& out) {
    const StripStyle paint{kWhite, kPaint, false, 40.f};
    StripStyle yellow = paint;
    yellow.color = kYellow;
    const float half = road.carriagewayHalfWidth();
    if (road.oneWay()) {
        const int lanes = road.lanesForward + road.lanesBackward;
        for (int i = 1; i < lanes; ++i) out.dashes(line, s0, s1, -half + float(i) * road.laneWidth, 0.15f, 3.f, 9.f, paint);
    } else {
        const float m = road.medianWidth * 0.5f;
        if (m <= 0.f) {
            out.strip(line, s0, s1, -0.22f, -0.08f, yellow);
            out.strip(line, s0, s1, 0.08f, 0.22f, yellow);
        }
        for (int i = 1; i < road.lanesForward; ++i) out.dashes(line, s0, s1, m + float(i) * road.laneWidth, 0.15f, 3.f, 9.f, paint);
        for (int i = 1; i < road.lanesBackward; ++i) out.dashes(line, s0, s1, -(m + float(i) * road.laneWidth), 0.15f, 3.f, 9.f, paint);
    }
    if (road.sidewalkWidth <= 0.f) {  // country roads: edge lines instead of kerbs
        out.strip(line, s0, s1, -half + 0.2f, -half + 0.35f, paint);
        out.strip(line, s0, s1, half - 0.35f, half - 0.2f, paint);
    }
}

void median(const city::CityRoad& road, const PolylineWalker& line, float s0, float s1, RoadSurfaces& out) {
    const float m = road.medianWidth * 0.5f;
    if (road.oneWay() || m <= 0.3f || s1 - s0 < 4.f) return;
    out.strip(line, s0 + 2.f, s1 - 2.f, -m, m, {kMedian, kAsphalt + 0.15f, true, 40.f});
    for (float side : {-1.f, 1.f}) out.wall(line, s0 + 2.f, s1 - 2.f, side * m, kAsphalt, kAsphalt + 0.15f, kKerb, {side, 0, 0});
}

void sidewalks(const city::Scenery& s, RoadSurfaces& out) {
    for (const city::Sidewalk& w : s.sidewalks) {
        PolylineWalker line(w.line);
        const float top = kAsphalt + w.kerbHeight;
        out.strip(line, 0.f, line.length(), -w.width * 0.5f, w.width * 0.5f, {kPaving, top, true, 40.f});
    }
    // Kerbs and sidewalks are laid in pairs; the kerb's face looks away from its sidewalk, at the road.
    for (std::size_t i = 0; i < s.kerbs.size(); ++i) {
        PolylineWalker line(s.kerbs[i].line);
        if (line.length() < 0.1f) continue;
        float side = 1.f;
        if (i < s.sidewalks.size() && !s.sidewalks[i].line.empty()) {
            const eng::Vec3 toWalk = s.sidewalks[i].line.front() - s.kerbs[i].line.front();
            side = glm::dot(toWalk, PolylineWalker::rightOf(line.directionAt(0.f))) > 0 ? -1.f : 1.f;
        }
        out.strip(line, 0.f, line.length(), -0.12f, 0.12f, {kKerb, kAsphalt + 0.155f, false, 40.f});
        out.wall(line, 0.f, line.length(), side * 0.12f, kAsphalt, kAsphalt + 0.155f, kKerb, {side, 0, 0});
    }
}

void crossings(const city::Scenery& s, RoadSurfaces& out) {
    for (const city::Crosswalk& c : s.crosswalks) {
        // Stripes run along the road, side by side across it.
        for (float x = -c.area.halfExtents.x + 0.5f; x + 0.5f <= c.area.halfExtents.x; x += 1.1f) {
            city::OrientedBox stripe = c.area;
            stripe.center = c.area.center + c.area.axisX() * (x + 0.25f);
            stripe.halfExtents = {0.25f, 0.01f, c.area.halfExtents.z};
            out.flatBox(stripe, {kWhite, kPaint, false, 40.f});
        }
    }
}

void lots(const city::Scenery& s, const city::HeightField& ground, RoadSurfaces& out) {
    for (const city::Lot& l : s.lots) {
        out.groundPatch(l.area, {kAsphaltColor, kAsphalt, true, 40.f}, ground);
        if (!l.markings) continue;
        // Bays along both long sides.
        for (float x = -l.area.halfExtents.x + 1.f; x < l.area.halfExtents.x - 1.f; x += 2.6f)
            for (float side : {-1.f, 1.f}) {
                city::OrientedBox line = l.area;
                line.center = l.area.center + l.area.axisX() * x + l.area.axisZ() * (side * (l.area.halfExtents.z - 2.6f));
                line.halfExtents = {0.06f, 0.01f, 2.4f};
                out.groundPatch(line, {kWhite, kPaint, false, 40.f}, ground, 5.f);
            }
    }
}

void parks(const city::Scenery& s, const city::HeightField& ground, RoadSurfaces& out) {
    for (const city::Park& p : s.parks) {
        if (p.plaza) out.groundPatch(p.area, {{0.66f, 0.62f, 0.55f}, 0.05f, true, 40.f}, ground);
        for (const auto& path : p.paths) {
            PolylineWalker line(path);
            out.strip(line, 0.f, line.length(), -1.2f, 1.2f, {{0.55f, 0.46f, 0.33f}, 0.05f, false, 40.f});
        }
    }
}

// Under the river the terrain is left open around the tube: a floor from wall
// to wall, following the road's slope, closes the gap beside the carriageway.
void tunnelFloor(const city::CityLayout& city, const PolylineWalker& line, RoadSurfaces& out) {
    const city::Tunnel& t = city.roads.tunnel;
    if (t.portals.size() < 2) return;
    auto arcOf = [&](const eng::Vec3& p) {
        float best = 0.f, bestD = 1e9f;
        for (float s = 0.f; s <= line.length(); s += 1.f) {
            const eng::Vec3 q = line.pointAt(s);
            const float d = std::hypot(q.x - p.x, q.z - p.z);
            if (d < bestD) bestD = d, best = s;
        }
        return best;
    };
    const float a = arcOf(t.portals.front().position), b = arcOf(t.portals.back().position);
    const float half = t.width * 0.5f + 0.05f;
    out.strip(line, std::min(a, b) - 2.f, std::max(a, b) + 2.f, -half, half, {{0.3f, 0.3f, 0.31f}, kAsphalt - 0.02f, true, 10.f});
}

}  // namespace

void buildRoads(const city::CityLayout& city, RoadSurfaces& out) {
    const city::RoadNetwork& net = city.roads;
    const std::vector<float> radius = junctionRadii(net);
    for (const city::CityRoad& road : net.roads) {
        PolylineWalker line(net.polyline(int(&road - net.roads.data())));
        const float half = road.carriagewayHalfWidth();
        out.strip(line, 0.f, line.length(), -half, half, {kAsphaltColor, kAsphalt, true, 40.f});
        if (road.structure == city::RoadStructure::Tunnel) tunnelFloor(city, line, out);
        const float s0 = radius[std::size_t(road.from)] + 1.f, s1 = line.length() - radius[std::size_t(road.to)] - 1.f;
        if (s1 > s0) {
            laneMarks(road, line, s0, s1, out);
            median(road, line, s0, s1, out);
        }
    }
    for (std::size_t n = 0; n < net.nodes.size(); ++n)
        if (radius[n] > 0.f) out.disc(net.nodes[n].position, radius[n], {kJunctionColor, kJunction, true, 40.f});
    for (const city::TurningCircle& c : net.turningCircles) out.disc(c.center, c.radius, {kJunctionColor, kJunction, true, 40.f});
    sidewalks(city.scenery, out);
    crossings(city.scenery, out);
    lots(city.scenery, city.terrain, out);
    parks(city.scenery, city.terrain, out);
}

}  // namespace content
