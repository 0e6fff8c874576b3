#include "content/city/StreetFurniture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "packages/traffic/LaneGraphBuilder.h"
#include "packages/traffic/Polyline.h"

namespace city {

namespace {

using eng::Vec3;

Vec3 rightOf(const Vec3& d) { return {d.z, 0, -d.x}; }
float yawOf(const Vec3& d) { return std::atan2(d.x, d.z) * eng::kRad2Deg; }

// How far sidewalks stop short of a node: clear of the widest road crossing there.
std::vector<float> sidewalkTrims(const RoadNetwork& roads) {
    std::vector<float> trim(roads.nodes.size(), 0.f);
    for (const CityRoad& r : roads.roads)
        for (int n : {r.from, r.to})
            if (roads.nodes[std::size_t(n)].degree >= 3)
                trim[std::size_t(n)] = std::max(trim[std::size_t(n)], r.totalHalfWidth() + 0.5f);
    return trim;
}

std::vector<Vec3> offsetLine(const std::vector<Vec3>& pts, const std::vector<float>& cum, float s0, float s1,
                             float offset, float step) {
    std::vector<Vec3> out;
    for (float s = s0;; s += step) {
        float at = std::min(s, s1);
        Vec3 p = traffic::pointAlong(pts, cum, at), d = traffic::directionAlong(pts, cum, at);
        out.push_back(p + rightOf(d) * offset);
        if (at >= s1) break;
    }
    return out;
}

Prop makeProp(eng::Random& r) {
    Prop p;
    switch (r.range(0, 6)) {
    case 0: p.kind = PropKind::Bin, p.halfExtents = {0.3f, 0.5f, 0.3f}, p.mass = 15.f; break;
    case 1: p.kind = PropKind::Hydrant, p.halfExtents = {0.2f, 0.4f, 0.2f}, p.mass = 45.f; break;
    case 2: p.kind = PropKind::Bench, p.halfExtents = {0.9f, 0.4f, 0.3f}, p.mass = 40.f; break;
    case 3: p.kind = PropKind::Bollard, p.halfExtents = {0.12f, 0.5f, 0.12f}, p.mass = 20.f; break;
    case 4: p.kind = PropKind::Mailbox, p.halfExtents = {0.25f, 0.6f, 0.25f}, p.mass = 30.f; break;
    default: p.kind = PropKind::Barrier, p.halfExtents = {1.f, 0.5f, 0.2f}, p.mass = 18.f; break;
    }
    return p;
}

}  // namespace

void furnishStreets(const CityPlan& plan, const RoadNetwork& roads, const HeightField& terrain, eng::Random& r,
                    Scenery& s) {
    auto trims = sidewalkTrims(roads);
    // Where lanes stop short of a junction, as the lane graph builder lays them.
    const traffic::LaneGraphBuildOptions laneOptions;
    std::vector<float> laneEnds(roads.nodes.size(), 0.f);
    for (const CityRoad& each : roads.roads)
        for (int n : {each.from, each.to})
            laneEnds[std::size_t(n)] = std::max(laneEnds[std::size_t(n)], each.carriagewayHalfWidth() + laneOptions.junctionMargin);
    for (int ri = 0; ri < int(roads.roads.size()); ++ri) {
        const CityRoad& road = roads.roads[std::size_t(ri)];
        auto pts = roads.polyline(ri);
        auto cum = traffic::cumulativeLengths(pts);
        float s0 = trims[std::size_t(road.from)], s1 = cum.back() - trims[std::size_t(road.to)];
        if (s1 - s0 < 4.f) continue;
        const float kerb = road.carriagewayHalfWidth();
        const Vec3 mid = traffic::pointAlong(pts, cum, cum.back() * 0.5f);
        const bool downtown = plan.inDowntown(mid.x, mid.z);
        const bool surface = road.structure == RoadStructure::Surface;

        if (road.sidewalkWidth > 0.f && road.structure != RoadStructure::Tunnel) {
            for (float side : {-1.f, 1.f}) {
                Sidewalk w;
                w.width = road.sidewalkWidth;
                w.line = offsetLine(pts, cum, s0, s1, side * (kerb + road.sidewalkWidth * 0.5f), 20.f);
                s.sidewalks.push_back(w);
                s.kerbs.push_back({offsetLine(pts, cum, s0, s1, side * kerb, 20.f)});
            }
        }

        float lightStep = road.structure == RoadStructure::Bridge ? 30.f
                          : downtown || road.kind == RoadKind::Ring ? 36.f
                          : road.kind == RoadKind::CountryRoad ? 0.f : 48.f;
        if (lightStep > 0.f && road.structure != RoadStructure::Tunnel) {
            bool bothSides = downtown || road.structure == RoadStructure::Bridge || road.kind == RoadKind::Ring;
            for (float at = s0 + lightStep * 0.5f; at < s1; at += lightStep)
                for (float side : {-1.f, 1.f}) {
                    if (!bothSides && side < 0) continue;
                    Vec3 p = traffic::pointAlong(pts, cum, at), d = traffic::directionAlong(pts, cum, at);
                    StreetLight l;
                    l.position = p + rightOf(d) * (side * (kerb + 0.6f));
                    l.position.y = surface ? terrain.height(l.position.x, l.position.z) : p.y;
                    l.yawDegrees = yawOf(rightOf(d) * -side);
                    l.height = road.kind == RoadKind::Ring || road.kind == RoadKind::Boulevard ? 10.f : 7.5f;
                    s.streetLights.push_back(l);
                }
        }
        if (!surface) continue;

        // Crossings where the road meets a signalled junction: just behind the lane ends, in front of
        // the stop line (traffic stops a few metres short of the junction).
        for (int end : {road.from, road.to}) {
            if (!roads.nodes[std::size_t(end)].trafficLights) continue;
            float fromNode = laneEnds[std::size_t(end)] + 2.f;
            float at = std::clamp(end == road.from ? fromNode : cum.back() - fromNode, 0.f, cum.back());
            Vec3 p = traffic::pointAlong(pts, cum, at), d = traffic::directionAlong(pts, cum, at);
            Crosswalk cw;
            cw.area.center = p;
            cw.area.halfExtents = {kerb, 0.01f, 1.5f};
            cw.area.yawDegrees = yawOf(d);
            s.crosswalks.push_back(cw);
        }

        // Trees in the boulevard median and along avenue sidewalks.
        if (road.kind == RoadKind::Boulevard || (road.kind == RoadKind::Avenue && downtown)) {
            for (float at = s0 + 12.f; at < s1 - 6.f; at += 24.f) {
                Vec3 p = traffic::pointAlong(pts, cum, at), d = traffic::directionAlong(pts, cum, at);
                std::vector<Vec3> spots;
                if (road.kind == RoadKind::Boulevard) spots.push_back(p);
                else
                    for (float side : {-1.f, 1.f}) spots.push_back(p + rightOf(d) * (side * (kerb + road.sidewalkWidth - 0.9f)));
                for (Vec3 q : spots) {
                    Tree t;
                    t.position = {q.x, terrain.height(q.x, q.z), q.z};
                    t.height = r.range(6.f, 9.f);
                    t.crownRadius = 2.2f;
                    t.layer = SceneryLayer::Small;
                    s.trees.push_back(t);
                }
            }
        }
        // Knock-over props on downtown sidewalks, toward the building side.
        if (downtown && road.sidewalkWidth > 0.f) {
            for (float at = s0 + 8.f; at < s1 - 8.f; at += 17.f)
                for (float side : {-1.f, 1.f}) {
                    if (r.value01() > 0.35f) continue;
                    Vec3 p = traffic::pointAlong(pts, cum, at), d = traffic::directionAlong(pts, cum, at);
                    Prop prop = makeProp(r);
                    prop.position = p + rightOf(d) * (side * (kerb + road.sidewalkWidth - 0.7f));
                    prop.position.y = terrain.height(prop.position.x, prop.position.z) + 0.15f + prop.halfExtents.y;  // on the raised walkway
                    prop.yawDegrees = yawOf(d);
                    s.props.push_back(prop);
                }
        }
    }
    // Barriers close every turning circle on its far side.
    for (const TurningCircle& c : roads.turningCircles) {
        Vec3 away = c.center - roads.nodes[std::size_t(c.node)].position;
        away.y = 0;
        if (glm::length(away) < 1e-3f) continue;
        away = glm::normalize(away);
        for (float k : {-1.f, 0.f, 1.f}) {
            Prop b;
            b.kind = PropKind::Barrier;
            b.halfExtents = {1.f, 0.5f, 0.2f};
            b.mass = 18.f;
            b.position = c.center + away * (c.radius + 2.f) + rightOf(away) * (k * 2.4f);
            b.position.y = terrain.height(b.position.x, b.position.z) + 0.5f;
            b.yawDegrees = yawOf(away);
            s.props.push_back(b);
        }
    }
}

void placeTrafficLightPosts(const traffic::LaneGraph& lanes, Scenery& s) {
    for (int ji = 0; ji < int(lanes.junctions().size()); ++ji) {
        const traffic::Junction& j = lanes.junction(ji);
        if (j.control != traffic::JunctionControl::TrafficLights) continue;
        // One post per approach, right of its outermost lane.
        std::map<int, std::pair<float, TrafficLightPost>> perApproach;
        for (int c : j.connectors) {
            const traffic::Lane& con = lanes.lane(c);
            if (con.previous.empty()) continue;
            int in = con.previous.front();
            const traffic::Lane& lane = lanes.lane(in);
            Vec3 end = lane.points.back();
            Vec3 d = lanes.directionAt(in, lane.length());
            int approach = int(std::lround(std::atan2(d.x, d.z) * 2.f / 3.1415926f)) & 3;
            float outward = glm::dot(end - j.center, rightOf(d));
            auto it = perApproach.find(approach);
            if (it != perApproach.end() && it->second.first >= outward) continue;
            TrafficLightPost post;
            post.position = end + rightOf(d) * 3.2f;
            post.yawDegrees = yawOf(-d);
            post.junction = ji;
            post.phase = con.signalPhase;
            perApproach[approach] = {outward, post};
        }
        for (auto& [k, v] : perApproach) s.trafficLights.push_back(v.second);
    }
}

}  // namespace city
