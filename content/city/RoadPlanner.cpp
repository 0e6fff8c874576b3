#include "content/city/RoadPlanner.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "packages/traffic/LaneGraphBuilder.h"

namespace city {

namespace {

struct LineSpec {
    bool vertical;  // runs along z at x = c; otherwise along x at z = c
    float c, lo, hi;
};

struct RoadStyle {
    RoadKind kind;
    int lanesForward, lanesBackward;
    float laneWidth, medianWidth, sidewalkWidth, speedLimit;
    int priority;
};

constexpr RoadStyle kBoulevard{RoadKind::Boulevard, 2, 2, 3.5f, 4.f, 4.f, 16.7f, 3};
constexpr RoadStyle kAvenue{RoadKind::Avenue, 2, 2, 3.5f, 1.f, 3.5f, 13.9f, 2};
constexpr RoadStyle kStreet{RoadKind::Street, 1, 1, 3.25f, 0.f, 3.f, 11.1f, 1};
constexpr RoadStyle kRing{RoadKind::Ring, 2, 2, 3.5f, 3.f, 2.f, 19.4f, 4};
constexpr RoadStyle kSuburb{RoadKind::SuburbStreet, 1, 1, 3.25f, 0.f, 2.f, 11.1f, 0};
constexpr RoadStyle kCountry{RoadKind::CountryRoad, 1, 1, 3.5f, 0.f, 0.f, 22.2f, 2};

class Planner {
public:
    explicit Planner(const CityPlan& p) : plan_(p) {}

    RoadNetwork run() {
        collectLines();
        for (const LineSpec& l : lines_) layLine(l);
        layRingCorners();
        net_.countDegrees();
        placeLights();
        placeTurningCircles();
        return std::move(net_);
    }

private:
    void collectLines() {
        const float S = plan_.suburbHalfSize, D = plan_.downtownHalfSize, R = plan_.ringHalfSize;
        const float ringSide = R - plan_.ringChamfer;
        for (bool vertical : {true, false}) {
            for (float v : plan_.downtownLines()) {
                if (plan_.isBoulevardLine(v)) lines_.push_back({vertical, v, -plan_.countryRoadEnd, plan_.countryRoadEnd});
                else if (plan_.isMajorLine(v)) lines_.push_back({vertical, v, -S, S});
                else lines_.push_back({vertical, v, -D, D});
            }
            for (float v : {R, -R}) lines_.push_back({vertical, v, -ringSide, ringSide});
            for (float v : {plan_.countryLoopHalfSize, -plan_.countryLoopHalfSize})
                lines_.push_back({vertical, v, -plan_.countryLoopHalfSize, plan_.countryLoopHalfSize});
        }
        for (float v : {-S, -1040.f, -880.f, 880.f, 1040.f, S}) lines_.push_back({true, v, -S, S});
        for (float v : {-S, -1040.f, -880.f}) lines_.push_back({false, v, -S, S});
        // North of the river: one street stops short of the tunnel line so the tunnel meets nothing underground.
        lines_.push_back({false, 1040.f, -S, 480.f});
        lines_.push_back({false, S, -S, S});
        lines_.push_back({true, plan_.startStreetX, -S, -R});
    }

    static bool crosses(const LineSpec& a, const LineSpec& b) {
        return a.vertical != b.vertical && b.c >= a.lo - 0.01f && b.c <= a.hi + 0.01f && a.c >= b.lo - 0.01f &&
               a.c <= b.hi + 0.01f;
    }

    eng::Vec3 at(const LineSpec& l, float t) const {
        return l.vertical ? eng::Vec3{l.c, plan_.groundLevel, t} : eng::Vec3{t, plan_.groundLevel, l.c};
    }

    int nodeAt(const eng::Vec3& p) {
        auto key = std::make_pair(std::lround(p.x * 10), std::lround(p.z * 10));
        auto it = nodes_.find(key);
        if (it != nodes_.end()) return it->second;
        int id = net_.addNode(p);
        nodes_[key] = id;
        return id;
    }

    RoadStyle styleFor(const LineSpec& l, float a, float b) const {
        float mid = (a + b) * 0.5f;
        eng::Vec3 p = at(l, mid);
        const float R = plan_.ringHalfSize;
        if (std::abs(std::abs(l.c) - R) < 0.5f && l.hi <= R) return kRing;
        if (std::abs(p.x) > plan_.suburbHalfSize + 1.f || std::abs(p.z) > plan_.suburbHalfSize + 1.f) return kCountry;
        if (plan_.isBoulevardLine(l.c) && std::abs(l.c) < 1.f) return kBoulevard;
        if (plan_.isMajorLine(l.c) && std::abs(l.c) <= plan_.downtownHalfSize) return kAvenue;
        if (plan_.inDowntown(p.x, p.z)) {
            RoadStyle s = kStreet;
            // Two pairs of one-way streets, opposite directions, so the grid stays connected both ways.
            int k = int(std::lround((l.c + plan_.downtownHalfSize) / plan_.blockPitch));
            if (k == 3) s.lanesForward = 2, s.lanesBackward = 0;
            if (k == 11) s.lanesForward = 0, s.lanesBackward = 2;
            return s;
        }
        return kSuburb;
    }

    void addRoad(int from, int to, const RoadStyle& s, RoadStructure structure, std::vector<eng::Vec3> shape = {}) {
        CityRoad r;
        r.from = from, r.to = to;
        r.shape = std::move(shape);
        r.kind = s.kind;
        r.structure = structure;
        r.lanesForward = s.lanesForward, r.lanesBackward = s.lanesBackward;
        r.laneWidth = s.laneWidth, r.medianWidth = s.medianWidth;
        r.sidewalkWidth = structure == RoadStructure::Surface ? s.sidewalkWidth : 1.2f;
        r.speedLimit = s.speedLimit;
        r.priority = s.priority;
        int id = net_.addRoad(r);
        if (structure == RoadStructure::Bridge) {
            Bridge b;
            b.road = id;
            b.start = net_.nodes[std::size_t(from)].position;
            b.end = net_.nodes[std::size_t(to)].position;
            b.deckHeight = plan_.groundLevel;
            b.width = 2.f * net_.roads.back().totalHalfWidth();
            net_.bridges.push_back(b);
        }
    }

    void layLine(const LineSpec& l) {
        std::vector<float> stops{l.lo, l.hi};
        for (const LineSpec& o : lines_)
            if (crosses(l, o)) stops.push_back(o.c);
        float zoneLo = 0, zoneHi = 0;
        bool river = false;
        if (l.vertical) {
            const River& rv = plan_.river;
            float half = rv.halfWidth + rv.bankWidth + 4.f;
            zoneLo = rv.centerZ(l.c) - half, zoneHi = rv.centerZ(l.c) + half;
            river = l.lo < zoneLo && l.hi > zoneHi;
        }
        bool bridged = river && std::find(plan_.bridgeXs.begin(), plan_.bridgeXs.end(), l.c) != plan_.bridgeXs.end();
        bool tunnel = river && std::abs(l.c - plan_.tunnelX) < 0.5f;
        if (bridged) stops.push_back(zoneLo), stops.push_back(zoneHi);
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end(), [](float a, float b) { return std::abs(a - b) < 0.5f; }),
                    stops.end());
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            float a = stops[i], b = stops[i + 1];
            bool overRiver = river && b > zoneLo + 0.1f && a < zoneHi - 0.1f;
            RoadStyle style = styleFor(l, a, b);
            if (overRiver && bridged) {
                addRoad(nodeAt(at(l, a)), nodeAt(at(l, b)), style, RoadStructure::Bridge);
            } else if (overRiver && tunnel) {
                layTunnel(l, a, b, zoneLo, zoneHi);
            } else if (!overRiver) {
                addRoad(nodeAt(at(l, a)), nodeAt(at(l, b)), style, RoadStructure::Surface);
            }
        }
    }

    void layTunnel(const LineSpec& l, float a, float b, float zoneLo, float zoneHi) {
        const float G = plan_.groundLevel, depth = plan_.tunnelFloorDepth;
        auto smooth = [](float t) {
            t = std::clamp(t, 0.f, 1.f);
            return t * t * (3.f - 2.f * t);
        };
        float downStart = a + 20.f, downEnd = zoneLo - 4.f, upStart = zoneHi + 4.f, upEnd = b - 20.f;
        auto floorAt = [&](float z) {
            float d = z < downEnd ? smooth((z - downStart) / (downEnd - downStart))
                                  : 1.f - smooth((z - upStart) / (upEnd - upStart));
            return G - depth * std::clamp(d, 0.f, 1.f);
        };
        std::vector<eng::Vec3> shape;
        for (float z = a + 10.f; z < b - 5.f; z += 10.f) shape.push_back({l.c, floorAt(z), z});
        RoadStyle s = kAvenue;
        s.lanesForward = s.lanesBackward = 1;
        s.medianWidth = 0.f;
        s.speedLimit = 16.7f;
        addRoad(nodeAt(at(l, a)), nodeAt(at(l, b)), s, RoadStructure::Tunnel, shape);

        Tunnel& t = net_.tunnel;
        t.road = int(net_.roads.size()) - 1;
        t.width = 2.f * net_.roads.back().totalHalfWidth();
        t.height = 6.f;
        const float cover = t.height + 1.f;  // roof slab included
        bool covered = false;
        for (std::size_t i = 0; i + 1 < shape.size(); ++i) {
            eng::Vec3 p = shape[i], q = shape[i + 1];
            bool deep = G - std::max(p.y, q.y) >= cover;
            if (deep != covered) {
                // A mouth: looking into the tunnel means looking down the line on the way in, back up it on the way out.
                t.portals.push_back({deep ? p : q, deep ? 0.f : 180.f});
                covered = deep;
            }
            if (!deep) continue;
            OrientedBox box;
            box.center = {l.c, (p.y + q.y) * 0.5f + t.height * 0.5f, (p.z + q.z) * 0.5f};
            box.halfExtents = {t.width * 0.5f, t.height * 0.5f, (q.z - p.z) * 0.5f};
            t.tube.push_back(box);
        }
        const River& rv = plan_.river;
        float floorY = G - depth;
        t.waterException.center = {l.c, (floorY + rv.surfaceHeight) * 0.5f, rv.centerZ(l.c)};
        t.waterException.halfExtents = {t.width * 0.5f + 1.f, (rv.surfaceHeight - floorY) * 0.5f + 1.f,
                                        (zoneHi - zoneLo) * 0.5f + 10.f};
    }

    void layRingCorners() {
        const float R = plan_.ringHalfSize, side = R - plan_.ringChamfer;
        for (int sx : {-1, 1})
            for (int sz : {-1, 1}) {
                int a = nodeAt({sx * side, plan_.groundLevel, sz * R});
                int b = nodeAt({sx * R, plan_.groundLevel, sz * side});
                std::vector<eng::Vec3> shape;
                // A quarter circle through the chamfer keeps the ring drivable at speed.
                for (int i = 1; i < 12; ++i) {
                    float ang = float(i) / 12.f * 1.5707963f;
                    float cx = sx * side, cz = sz * side;
                    shape.push_back({cx + sx * plan_.ringChamfer * std::sin(ang), plan_.groundLevel,
                                     cz + sz * plan_.ringChamfer * std::cos(ang)});
                }
                addRoad(a, b, kRing, RoadStructure::Surface, shape);
            }
    }

    void placeTurningCircles() {
        // Matches the lane graph's loop: centred past the lane ends, wide enough for its outer lane.
        const traffic::LaneGraphBuildOptions lanes;
        for (const CityRoad& r : net_.roads)
            for (int end : {r.from, r.to}) {
                if (net_.nodes[std::size_t(end)].degree != 1) continue;
                auto pts = net_.polyline(int(&r - net_.roads.data()));
                eng::Vec3 tip = end == r.to ? pts.back() : pts.front();
                eng::Vec3 before = end == r.to ? pts[pts.size() - 2] : pts[1];
                eng::Vec3 dir = glm::normalize(eng::Vec3{tip.x - before.x, 0, tip.z - before.z});
                TurningCircle c;
                c.node = end;
                c.center = tip + dir * (lanes.turnAroundRadius * 0.6f - 2.f);
                c.radius = lanes.turnAroundRadius + r.laneWidth * 0.5f + 1.5f;
                net_.turningCircles.push_back(c);
            }
    }

    void placeLights() {
        std::vector<int> major(net_.nodes.size(), 0), boulevard(net_.nodes.size(), 0);
        for (const CityRoad& r : net_.roads) {
            bool m = r.kind == RoadKind::Boulevard || r.kind == RoadKind::Avenue || r.kind == RoadKind::Ring;
            for (int n : {r.from, r.to}) {
                major[std::size_t(n)] += m;
                boulevard[std::size_t(n)] += r.kind == RoadKind::Boulevard;
            }
        }
        for (std::size_t i = 0; i < net_.nodes.size(); ++i) {
            CityRoadNode& n = net_.nodes[i];
            if (n.degree < 3) continue;
            bool downtown = plan_.inDowntown(n.position.x, n.position.z);
            n.trafficLights = major[i] >= 3 || (boulevard[i] > 0 && downtown);
        }
    }

    const CityPlan& plan_;
    RoadNetwork net_;
    std::vector<LineSpec> lines_;
    std::map<std::pair<long, long>, int> nodes_;
};

}  // namespace

RoadNetwork planRoads(const CityPlan& plan) { return Planner(plan).run(); }

}  // namespace city
