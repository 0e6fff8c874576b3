#include "content/city/PlacePlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "packages/traffic/Polyline.h"

namespace city {

namespace {

using eng::Vec3;

float yawOf(const Vec3& d) { return std::atan2(d.x, d.z) * eng::kRad2Deg; }

SpawnPoint spawnAt(const CityLayout& city, const traffic::LanePosition& p) {
    SpawnPoint s;
    s.position = p.point;
    const traffic::Lane& lane = city.lanes.lane(p.lane);
    bool surface = lane.edge < 0 || city.roads.roads[std::size_t(lane.edge)].structure == RoadStructure::Surface;
    // Half a metre above the road: the car is dropped onto its wheels, not into the ground.
    s.position.y = (surface ? city.terrain.height(p.point.x, p.point.z) : p.point.y) + 0.5f;
    s.yawDegrees = yawOf(p.direction);
    return s;
}

bool roadIsSurface(const CityLayout& city, int lane) {
    int e = city.lanes.lane(lane).edge;
    return e >= 0 && city.roads.roads[std::size_t(e)].structure == RoadStructure::Surface;
}

void planSpawnPoints(const CityPlan& plan, CityLayout& city) {
    auto& out = city.places.spawnPoints;
    Vec3 start = city.defaultStart;
    if (auto p = city.lanes.nearest(start, 40.f, true)) out.push_back(spawnAt(city, *p));
    std::vector<traffic::LanePosition> downtown, suburbs;
    for (int l = 0; l < city.lanes.laneCount(); ++l) {
        const traffic::Lane& lane = city.lanes.lane(l);
        if (lane.isConnector() || lane.length() < 30.f || !roadIsSurface(city, l)) continue;
        auto p = city.lanes.positionAt(l, lane.length() * 0.5f);
        if (std::max(std::abs(p.point.x), std::abs(p.point.z)) > plan.boundaryHalfSize - 60.f) continue;
        if (plan.river.inRiverZone(p.point.x, p.point.z, 6.f) || insideBuilding(city.scenery, p.point, 1.f)) continue;
        (plan.inDowntown(p.point.x, p.point.z) ? downtown : suburbs).push_back(p);
    }
    eng::Random r(city.seed ^ 0x5370776Eull);
    auto spread = [&](std::vector<traffic::LanePosition>& pool, int quota, float spacing) {
        for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[std::size_t(r.range(0, int(i)))]);
        int taken = 0;
        for (const auto& p : pool) {
            if (taken >= quota) break;
            bool apart = std::all_of(out.begin(), out.end(),
                                     [&](const SpawnPoint& s) { return traffic::horizontalDistance(s.position, p.point) >= spacing; });
            if (!apart) continue;
            out.push_back(spawnAt(city, p));
            ++taken;
        }
    };
    spread(downtown, 30, 110.f);
    spread(suburbs, 25, 150.f);
}

// Junction to junction along drivable roads, through bends, in the allowed directions.
std::vector<std::vector<int>> junctionLinks(const RoadNetwork& roads) {
    std::vector<std::vector<std::pair<int, int>>> out(roads.nodes.size());  // node -> (road, far node) it can drive to
    for (int ri = 0; ri < int(roads.roads.size()); ++ri) {
        const CityRoad& r = roads.roads[std::size_t(ri)];
        if (r.lanesForward > 0) out[std::size_t(r.from)].push_back({ri, r.to});
        if (r.lanesBackward > 0) out[std::size_t(r.to)].push_back({ri, r.from});
    }
    std::vector<std::vector<int>> links(roads.nodes.size());
    for (int n = 0; n < int(roads.nodes.size()); ++n) {
        if (roads.nodes[std::size_t(n)].degree < 3) continue;
        for (auto [road, next] : out[std::size_t(n)]) {
            int prevRoad = road, at = next;
            for (int guard = 0; guard < 64 && roads.nodes[std::size_t(at)].degree == 2; ++guard) {
                int moved = -1;
                for (auto [r2, n2] : out[std::size_t(at)])
                    if (r2 != prevRoad) prevRoad = r2, moved = n2;
                if (moved < 0) break;
                at = moved;
            }
            if (roads.nodes[std::size_t(at)].degree >= 3 && at != n) links[std::size_t(n)].push_back(at);
        }
    }
    return links;
}

void planCheckpointNetworks(const CityPlan& plan, CityLayout& city) {
    auto links = junctionLinks(city.roads);
    struct Region {
        float x0, x1, z0, z1;
    };
    const float R = plan.ringHalfSize + 1.f, S = plan.suburbHalfSize + 1.f;
    const Region regions[] = {
        {-R, 0.5f, 0.5f, R}, {-0.5f, R, 0.5f, R}, {-R, 0.5f, -R, -0.5f}, {-0.5f, R, -R, -0.5f},
        {-S, S, -S, -R + 2.f}, {-S, S, plan.river.baseZ + 60.f, S},
    };
    for (const Region& reg : regions) {
        auto inside = [&](int n) {
            const Vec3& p = city.roads.nodes[std::size_t(n)].position;
            return city.roads.nodes[std::size_t(n)].degree >= 3 && p.x >= reg.x0 && p.x <= reg.x1 && p.z >= reg.z0 &&
                   p.z <= reg.z1;
        };
        std::vector<int> members;
        for (int n = 0; n < int(city.roads.nodes.size()); ++n)
            if (inside(n)) members.push_back(n);
        // Drop checkpoints with no way on inside the network until every one has somewhere to go.
        std::vector<char> keep(city.roads.nodes.size(), 0);
        for (int n : members) keep[std::size_t(n)] = 1;
        for (bool changed = true; changed;) {
            changed = false;
            for (int n : members) {
                if (!keep[std::size_t(n)]) continue;
                bool any = std::any_of(links[std::size_t(n)].begin(), links[std::size_t(n)].end(),
                                       [&](int m) { return keep[std::size_t(m)] != 0; });
                if (!any) keep[std::size_t(n)] = 0, changed = true;
            }
        }
        CheckpointNetwork net;
        std::vector<int> index(city.roads.nodes.size(), -1);
        for (int n : members)
            if (keep[std::size_t(n)]) {
                index[std::size_t(n)] = int(net.nodes.size());
                net.nodes.push_back({city.roads.nodes[std::size_t(n)].position, {}});
            }
        if (net.nodes.size() < 3) continue;
        for (int n : members) {
            if (index[std::size_t(n)] < 0) continue;
            auto& node = net.nodes[std::size_t(index[std::size_t(n)])];
            for (int m : links[std::size_t(n)])
                if (index[std::size_t(m)] >= 0 &&
                    std::find(node.connections.begin(), node.connections.end(), index[std::size_t(m)]) == node.connections.end())
                    node.connections.push_back(index[std::size_t(m)]);
        }
        Vec3 sum{};
        for (const auto& c : net.nodes) sum += c.position;
        net.center = sum / float(net.nodes.size());
        net.zoneSize = std::max(reg.x1 - reg.x0, reg.z1 - reg.z0) * 0.5f;
        city.places.checkpointNetworks.push_back(std::move(net));
    }
}

void planBonusStars(const CityPlan& plan, CityLayout& city) {
    // Hidden where a driver has to go looking: parks, under the river, a bridge, the river bank,
    // the far country, a quiet suburban street and the car parks. Ground spots take the terrain height.
    struct Spot {
        Vec3 position;
        bool onGround;
    };
    std::vector<Spot> spots;
    const auto& sc = city.scenery;
    for (std::size_t i = 0; i < sc.parks.size() && spots.size() < 3; ++i) spots.push_back({sc.parks[i].area.center, true});
    if (city.roads.tunnel.road >= 0)
        spots.push_back({{plan.tunnelX, plan.groundLevel - plan.tunnelFloorDepth, plan.river.centerZ(plan.tunnelX)}, false});
    for (const Bridge& b : city.roads.bridges)
        if (std::abs(b.start.x) < 1.f) spots.push_back({(b.start + b.end) * 0.5f, false});
    const float bankX = -720.f;
    spots.push_back({{bankX, 0, plan.river.centerZ(bankX) - plan.river.halfWidth - plan.river.bankWidth * 0.4f}, true});
    spots.push_back({{-plan.countryLoopHalfSize, 0, -plan.countryLoopHalfSize}, true});
    spots.push_back({{0, 0, plan.countryRoadEnd}, true});
    spots.push_back({{plan.startStreetX, 0, -plan.suburbHalfSize + 60.f}, true});
    for (const Lot& l : sc.lots) spots.push_back({l.area.center, true});
    int id = 1;
    for (Spot s : spots) {
        if (id > 10) break;
        if (s.onGround) s.position.y = city.terrain.height(s.position.x, s.position.z);
        city.places.bonusStars.push_back({id++, s.position + Vec3{0, 1.2f, 0}});
    }
}

void planMissionPlaces(const CityPlan& plan, CityLayout& city) {
    auto& places = city.places;
    // Go-to targets: junctions spread by farthest-point choice, starting at the centre.
    std::vector<int> junctions;
    for (int n = 0; n < int(city.roads.nodes.size()); ++n) {
        const auto& node = city.roads.nodes[std::size_t(n)];
        if (node.degree >= 3 && std::max(std::abs(node.position.x), std::abs(node.position.z)) < plan.boundaryHalfSize - 50.f)
            junctions.push_back(n);
    }
    std::vector<Vec3> chosen;
    while (chosen.size() < 12 && !junctions.empty()) {
        int best = -1;
        float bestD = -1.f;
        for (int n : junctions) {
            const Vec3& p = city.roads.nodes[std::size_t(n)].position;
            float d = chosen.empty() ? -traffic::horizontalDistance(p, city.cityCenter) : 1e9f;
            for (const Vec3& c : chosen) d = std::min(d, traffic::horizontalDistance(p, c));
            if (d > bestD) bestD = d, best = n;
        }
        chosen.push_back(city.roads.nodes[std::size_t(best)].position);
        places.goToTargets.push_back({chosen.back(), plan.district(chosen.back().x, chosen.back().z)});
    }
    // Cone courses: a slalom down the long axis of each open lot, gates every other cone.
    for (const Lot& lot : city.scenery.lots) {
        if (places.coneCourses.size() >= 3) break;
        ConeCourse c;
        c.area = lot.area;
        bool alongZ = lot.area.halfExtents.z >= lot.area.halfExtents.x;
        Vec3 axis = alongZ ? lot.area.axisZ() : lot.area.axisX(), side = alongZ ? lot.area.axisX() : lot.area.axisZ();
        float half = alongZ ? lot.area.halfExtents.z : lot.area.halfExtents.x;
        Vec3 base = lot.area.center;
        base.y = city.terrain.height(base.x, base.z);
        c.start = {base - axis * (half - 6.f) + Vec3{0, 0.5f, 0}, yawOf(axis)};
        int k = 0;
        for (float a = -half + 16.f; a <= half - 8.f; a += 11.f, ++k) {
            c.cones.push_back(base + axis * a + side * (k % 2 ? 2.5f : -2.5f));
            if (k % 2) c.checkpoints.push_back({base + axis * a, yawOf(axis)});
        }
        places.coneCourses.push_back(std::move(c));
    }
    // Escort routes: lanes followed from three spawn points, no turning loops.
    eng::Random r(city.seed ^ 0x45736Bull);
    for (std::size_t si : {std::size_t(2), std::size_t(12), std::size_t(33)}) {
        if (si >= places.spawnPoints.size()) continue;
        auto startLane = city.lanes.nearest(places.spawnPoints[si].position, 10.f, true);
        if (!startLane) continue;
        EscortRoute route;
        route.start = places.spawnPoints[si];
        int lane = startLane->lane;
        float along = startLane->along, total = 0.f;
        while (total < 1500.f) {
            const traffic::Lane& l = city.lanes.lane(lane);
            for (; along < l.length(); along += 15.f, total += 15.f) route.waypoints.push_back(city.lanes.pointAt(lane, along));
            along -= l.length();
            std::vector<int> ways;
            for (int n : l.next)
                if (city.lanes.lane(n).turn != traffic::TurnKind::TurnAround) ways.push_back(n);
            if (ways.empty()) ways = l.next;
            if (ways.empty()) break;
            lane = ways[std::size_t(r.range(0, int(ways.size())))];
        }
        places.escortRoutes.push_back(std::move(route));
    }
    // Reach-speed straights: the ring's south side, the boulevard east of the ring, the southern highway.
    struct Straight {
        Vec3 from, to;
    };
    const float R = plan.ringHalfSize, side = R - plan.ringChamfer;
    const Straight straights[] = {
        {{-side + 30.f, 0, -R}, {side - 30.f, 0, -R}},
        {{R + 20.f, 0, 0}, {plan.suburbHalfSize - 20.f, 0, 0}},
        {{0, 0, -plan.suburbHalfSize - 20.f}, {0, 0, -plan.countryRoadEnd + 30.f}},
    };
    for (const Straight& s : straights) {
        Vec3 dir = glm::normalize(s.to - s.from);
        auto a = laneNear(city.lanes, s.from, dir), b = laneNear(city.lanes, s.to, dir);
        if (!a.valid() || !b.valid()) continue;
        SpeedStraight st;
        st.start = spawnAt(city, a);
        st.end = b.point;
        st.length = traffic::horizontalDistance(a.point, b.point);
        places.speedStraights.push_back(st);
    }
}

}  // namespace

bool insideBuilding(const Scenery& scenery, const eng::Vec3& p, float margin) {
    for (const Building& b : scenery.buildings) {
        if (std::abs(b.footprint.center.x - p.x) > 120.f || std::abs(b.footprint.center.z - p.z) > 120.f) continue;
        if (b.footprint.containsXZ(p, margin)) return true;
    }
    return false;
}

traffic::LanePosition laneNear(const traffic::LaneGraph& lanes, const eng::Vec3& near, const eng::Vec3& direction) {
    Vec3 right{direction.z, 0, -direction.x};
    for (float k = 0.f; k <= 14.f; k += 0.75f)
        for (float s : {1.f, -1.f}) {
            auto p = lanes.nearest(near + right * (k * s), 1.2f, true);
            if (p && glm::dot(p->direction, direction) > 0.7f) return *p;
        }
    return {};
}

void planPlaces(const CityPlan& plan, CityLayout& layout) {
    planSpawnPoints(plan, layout);
    planCheckpointNetworks(plan, layout);
    planBonusStars(plan, layout);
    planMissionPlaces(plan, layout);
}

}  // namespace city
