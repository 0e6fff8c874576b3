#include "packages/traffic/LaneGraphBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "packages/traffic/LaneConnectivity.h"
#include "packages/traffic/Polyline.h"

namespace traffic {

namespace {

using eng::Vec3;

Vec3 flat(Vec3 v) {
    v.y = 0;
    float l = std::hypot(v.x, v.z);
    return l > 1e-6f ? v / l : eng::vec::forward;
}
Vec3 rightOf(const Vec3& d) { return {d.z, 0, -d.x}; }
// Positive when turning from a to b goes to the right.
float signedTurnDegrees(const Vec3& a, const Vec3& b) {
    float cross = a.z * b.x - a.x * b.z;
    float dot = a.x * b.x + a.z * b.z;
    return std::atan2(cross, dot) * eng::kRad2Deg;
}

struct DraftLane {
    std::vector<Vec3> points;
    float maxSpeed = 13.9f;
    std::vector<int> next;
    int edge = -1;
    int node = -1;  // junction node for connectors
    int signalPhase = -1;
    bool yields = false;
    TurnKind turn = TurnKind::Straight;
};

// Lanes of one edge meeting a node, ordered left to right in their driving direction.
struct Approach {
    int edge;
    std::vector<int> lanes;
    Vec3 direction;  // driving direction at the node (arrivals: into it; departures: out of it)
    int priority;
};

struct NodeLinks {
    std::vector<Approach> arrivals, departures;
    int degree = 0;
};

std::vector<Vec3> edgePolyline(const RoadGraphInput& roads, const RoadEdge& e) {
    std::vector<Vec3> pts;
    pts.push_back(roads.nodes[std::size_t(e.from)].position);
    pts.insert(pts.end(), e.shape.begin(), e.shape.end());
    pts.push_back(roads.nodes[std::size_t(e.to)].position);
    return pts;
}

std::vector<Vec3> trimPolyline(const std::vector<Vec3>& pts, float fromStart, float fromEnd) {
    auto cum = cumulativeLengths(pts);
    float len = cum.back();
    if (fromStart + fromEnd > len - 1.f) {
        float scale = std::max(0.f, len - 1.f) / std::max(1e-3f, fromStart + fromEnd);
        fromStart *= scale, fromEnd *= scale;
    }
    float s0 = fromStart, s1 = len - fromEnd;
    std::vector<Vec3> out{pointAlong(pts, cum, s0)};
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        if (cum[i] > s0 + 0.5f && cum[i] < s1 - 0.5f) out.push_back(pts[i]);
    out.push_back(pointAlong(pts, cum, s1));
    return out;
}

std::vector<Vec3> offsetPolyline(const std::vector<Vec3>& pts, float offset) {
    std::vector<Vec3> out(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec3 dPrev = i > 0 ? flat(pts[i] - pts[i - 1]) : flat(pts[1] - pts[0]);
        Vec3 dNext = i + 1 < pts.size() ? flat(pts[i + 1] - pts[i]) : dPrev;
        Vec3 n = rightOf(flat(dPrev + dNext));
        float c = std::max(0.5f, glm::dot(n, rightOf(dNext)));  // miter, limited at sharp corners
        out[i] = pts[i] + n * (offset / c);
    }
    return out;
}

std::vector<Vec3> connectorCurve(const Vec3& e, const Vec3& dIn, const Vec3& s, const Vec3& dOut) {
    Vec3 control = (e + s) * 0.5f;
    float cross = dIn.x * dOut.z - dIn.z * dOut.x;
    float gap = horizontalDistance(e, s);
    if (std::abs(cross) > 0.05f) {
        // Intersection of e + t dIn and s - u dOut.
        Vec3 w = s - e;
        float t = (w.x * dOut.z - w.z * dOut.x) / cross;
        if (t > 0 && t < 2.f * gap) control = e + dIn * t;
    }
    std::vector<Vec3> out;
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps;
        Vec3 p = e * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + s * (t * t);
        p.y = e.y + (s.y - e.y) * t;
        out.push_back(p);
    }
    return out;
}

std::vector<Vec3> turnAroundLoop(const Vec3& e, const Vec3& dIn, const Vec3& s, float radius) {
    // A cul-de-sac loop bulging past the dead end, left-hand as right-hand traffic turns.
    Vec3 mid = (e + s) * 0.5f;
    Vec3 right = rightOf(dIn);
    Vec3 center = mid + dIn * (radius * 0.6f);
    std::vector<Vec3> out{e};
    for (int deg = -60; deg <= 240; deg += 20) {
        float a = float(deg) * eng::kDeg2Rad;
        Vec3 p = center + (right * std::cos(a) + dIn * std::sin(a)) * radius;
        p.y = mid.y;
        out.push_back(p);
    }
    out.push_back(s);
    return out;
}

// How far lanes stop short of a node, leaving room for the connectors.
float nodeTrim(int degree, float widestHalfWidth, const LaneGraphBuildOptions& opt) {
    if (degree >= 3) return widestHalfWidth + opt.junctionMargin;
    if (degree == 1) return 2.f;
    return 1.5f + widestHalfWidth * 0.5f;  // a bend or a change of road type
}

}  // namespace

float halfCarriageway(const RoadEdge& e) {
    bool oneWay = e.lanesForward == 0 || e.lanesBackward == 0;
    float lanes = float(e.lanesForward + e.lanesBackward) * e.laneWidth;
    return oneWay ? lanes * 0.5f : (lanes + e.medianWidth) * 0.5f;
}

float laneOffset(const RoadEdge& e, bool forward, int index) {
    int n = forward ? e.lanesForward : e.lanesBackward;
    bool oneWay = e.lanesForward == 0 || e.lanesBackward == 0;
    if (oneWay) return (float(index) + 0.5f) * e.laneWidth - float(n) * e.laneWidth * 0.5f;
    return e.medianWidth * 0.5f + (float(index) + 0.5f) * e.laneWidth;
}

LaneGraph buildLaneGraph(const RoadGraphInput& roads, const LaneGraphBuildOptions& options) {
    const int nodeCount = int(roads.nodes.size());
    std::vector<NodeLinks> links(static_cast<std::size_t>(nodeCount));
    std::vector<float> halfWidths;
    std::vector<DraftLane> drafts;

    std::vector<std::vector<Vec3>> polylines;
    for (std::size_t ei = 0; ei < roads.edges.size(); ++ei) {
        const RoadEdge& e = roads.edges[ei];
        halfWidths.push_back(halfCarriageway(e));
        bool ok = e.from >= 0 && e.from < nodeCount && e.to >= 0 && e.to < nodeCount && e.from != e.to &&
                  e.lanesForward >= 0 && e.lanesBackward >= 0 && e.lanesForward + e.lanesBackward > 0;
        if (!ok) {
            eng::logLine("traffic: road edge " + std::to_string(ei) + " is malformed, skipped");
            polylines.emplace_back();
            continue;
        }
        polylines.push_back(edgePolyline(roads, e));
        ++links[std::size_t(e.from)].degree;
        ++links[std::size_t(e.to)].degree;
    }
    std::vector<float> widest(std::size_t(nodeCount), 0.f), trims(std::size_t(nodeCount), 0.f);
    for (std::size_t ei = 0; ei < roads.edges.size(); ++ei) {
        if (polylines[ei].empty()) continue;
        for (int n : {roads.edges[ei].from, roads.edges[ei].to})
            widest[std::size_t(n)] = std::max(widest[std::size_t(n)], halfWidths[ei]);
    }
    for (int ni = 0; ni < nodeCount; ++ni)
        trims[std::size_t(ni)] = nodeTrim(links[std::size_t(ni)].degree, widest[std::size_t(ni)], options);

    for (std::size_t ei = 0; ei < roads.edges.size(); ++ei) {
        if (polylines[ei].empty()) continue;
        const RoadEdge& e = roads.edges[ei];
        auto core = trimPolyline(polylines[ei], trims[std::size_t(e.from)], trims[std::size_t(e.to)]);
        std::vector<Vec3> reversed(core.rbegin(), core.rend());
        for (int dir = 0; dir < 2; ++dir) {
            bool forward = dir == 0;
            int n = forward ? e.lanesForward : e.lanesBackward;
            if (n == 0) continue;
            const auto& base = forward ? core : reversed;
            int startNode = forward ? e.from : e.to, endNode = forward ? e.to : e.from;
            Approach dep{int(ei), {}, flat(base[1] - base[0]), e.priority};
            Approach arr{int(ei), {}, flat(base.back() - base[base.size() - 2]), e.priority};
            for (int i = 0; i < n; ++i) {
                DraftLane d;
                d.points = offsetPolyline(base, laneOffset(e, forward, i));
                d.maxSpeed = e.speedLimit;
                d.edge = int(ei);
                drafts.push_back(std::move(d));
                dep.lanes.push_back(int(drafts.size()) - 1);
                arr.lanes.push_back(int(drafts.size()) - 1);
            }
            links[std::size_t(startNode)].departures.push_back(dep);
            links[std::size_t(endNode)].arrivals.push_back(arr);
        }
    }

    std::vector<int> fedLanes;  // departure lanes some connector leads into
    auto addConnector = [&](int from, int to, int node, TurnKind turn, int phase, bool yields) {
        const DraftLane& a = drafts[std::size_t(from)];
        const DraftLane& b = drafts[std::size_t(to)];
        DraftLane c;
        Vec3 dIn = flat(a.points.back() - a.points[a.points.size() - 2]);
        Vec3 dOut = flat(b.points[1] - b.points[0]);
        c.points = turn == TurnKind::TurnAround
                       ? turnAroundLoop(a.points.back(), dIn, b.points.front(), options.turnAroundRadius)
                       : connectorCurve(a.points.back(), dIn, b.points.front(), dOut);
        c.maxSpeed = std::min(a.maxSpeed, b.maxSpeed);
        c.node = node;
        c.turn = turn;
        c.signalPhase = phase;
        c.yields = yields;
        drafts.push_back(std::move(c));
        int id = int(drafts.size()) - 1;
        drafts[std::size_t(from)].next.push_back(id);
        drafts[std::size_t(id)].next.push_back(to);
        fedLanes.push_back(to);
    };

    for (int ni = 0; ni < nodeCount; ++ni) {
        NodeLinks& nl = links[std::size_t(ni)];
        const RoadNode& node = roads.nodes[std::size_t(ni)];
        bool lights = node.trafficLights && nl.degree >= 3;
        int topPriority = -1 << 30;
        for (const auto& a : nl.arrivals) topPriority = std::max(topPriority, a.priority);
        for (const auto& a : nl.arrivals) {
            int phase = lights ? (std::abs(a.direction.x) > std::abs(a.direction.z) ? 1 : 0) : -1;
            bool yields = !lights && nl.degree >= 3 && a.priority < topPriority;
            std::vector<int> fed(a.lanes.size(), 0);
            auto link = [&](int ai, int to, TurnKind k) {
                addConnector(a.lanes[std::size_t(ai)], to, ni, k, phase, yields);
                ++fed[std::size_t(ai)];
            };
            if (nl.degree == 1) {
                for (const auto& d : nl.departures)
                    for (std::size_t i = 0; i < a.lanes.size(); ++i)
                        link(int(i), d.lanes[std::min(i, d.lanes.size() - 1)], TurnKind::TurnAround);
                continue;
            }
            for (const auto& d : nl.departures) {
                if (d.edge == a.edge) continue;
                float turn = signedTurnDegrees(a.direction, d.direction);
                int nIn = int(a.lanes.size()), nOut = int(d.lanes.size());
                if (nl.degree == 2 || std::abs(turn) < 35.f) {
                    for (int i = 0; i < nIn; ++i) link(i, d.lanes[std::size_t(std::min(i, nOut - 1))], TurnKind::Straight);
                } else if (turn > 0) {
                    link(nIn - 1, d.lanes.back(), TurnKind::Right);
                } else {
                    link(0, d.lanes.front(), TurnKind::Left);
                }
            }
            // A lane left without a way on (a middle lane at a T) takes the straightest exit.
            for (int i = 0; i < int(a.lanes.size()); ++i) {
                if (fed[std::size_t(i)]) continue;
                const Approach* best = nullptr;
                float bestTurn = 1e9f;
                for (const auto& d : nl.departures) {
                    if (d.edge == a.edge) continue;
                    float t = std::abs(signedTurnDegrees(a.direction, d.direction));
                    if (t < bestTurn) bestTurn = t, best = &d;
                }
                if (best) link(i, best->lanes[std::min(std::size_t(i), best->lanes.size() - 1)], TurnKind::Straight);
            }
        }
        // A departure lane nothing leads into (a road widening at a bend) is fed from the straightest arrival.
        for (const auto& d : nl.departures)
            for (int i = 0; i < int(d.lanes.size()); ++i) {
                if (std::find(fedLanes.begin(), fedLanes.end(), d.lanes[std::size_t(i)]) != fedLanes.end()) continue;
                const Approach* best = nullptr;
                float bestTurn = 1e9f;
                for (const auto& a : nl.arrivals) {
                    if (a.edge == d.edge && nl.degree > 1) continue;
                    float t = std::abs(signedTurnDegrees(a.direction, d.direction));
                    if (t < bestTurn) bestTurn = t, best = &a;
                }
                if (!best) continue;
                int phase = lights ? (std::abs(best->direction.x) > std::abs(best->direction.z) ? 1 : 0) : -1;
                bool yields = !lights && nl.degree >= 3 && best->priority < topPriority;
                int from = best->lanes[std::min(std::size_t(i), best->lanes.size() - 1)];
                addConnector(from, d.lanes[std::size_t(i)], ni, nl.degree == 1 ? TurnKind::TurnAround : TurnKind::Straight,
                             phase, yields);
            }
        fedLanes.clear();
    }

    // Keep the largest strongly connected part: anything outside it is a trap or unreachable.
    std::vector<std::vector<int>> adjacency;
    for (const auto& d : drafts) adjacency.push_back(d.next);
    int components = 0;
    auto comp = stronglyConnectedComponents(adjacency, components);
    std::vector<int> sizes(std::size_t(components), 0);
    for (int c : comp) ++sizes[std::size_t(c)];
    int keep = components ? int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin()) : -1;
    int dropped = 0, firstDropped = -1;
    for (std::size_t i = 0; i < comp.size(); ++i)
        if (comp[i] != keep && dropped++ == 0) firstDropped = int(i);
    if (dropped) {
        const Vec3& at = drafts[std::size_t(firstDropped)].points.front();
        eng::logLine("traffic: " + std::to_string(dropped) + " lanes are not reachable both ways, left out (first at " +
                     std::to_string(int(at.x)) + ", " + std::to_string(int(at.z)) + ")");
    }

    LaneGraph graph;
    std::vector<int> junctionOfNode(std::size_t(nodeCount), -1);
    for (int ni = 0; ni < nodeCount; ++ni) {
        const NodeLinks& nl = links[std::size_t(ni)];
        if (nl.degree == 0) continue;
        Junction j;
        j.center = roads.nodes[std::size_t(ni)].position;
        j.radius = trims[std::size_t(ni)];
        j.control = nl.degree >= 3 ? (roads.nodes[std::size_t(ni)].trafficLights ? JunctionControl::TrafficLights
                                                                                 : JunctionControl::RightOfWay)
                                   : JunctionControl::Plain;
        // Neighbouring lights out of step, so a green wave does not sweep the whole grid at once.
        j.phaseOffset = float((ni * 7919) % 23);
        junctionOfNode[std::size_t(ni)] = graph.addJunction(j);
    }
    std::vector<int> remap(drafts.size(), -1);
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        if (comp[i] != keep) continue;
        remap[i] = graph.addLane(drafts[i].points, drafts[i].maxSpeed);
    }
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        if (remap[i] < 0) continue;
        const DraftLane& d = drafts[i];
        if (d.node >= 0) graph.assignToJunction(remap[i], junctionOfNode[std::size_t(d.node)], d.signalPhase, d.yields);
        for (int n : d.next)
            if (remap[std::size_t(n)] >= 0) graph.connect(remap[i], remap[std::size_t(n)]);
    }
    for (std::size_t i = 0; i < drafts.size(); ++i)
        if (remap[i] >= 0) graph.describeLane(remap[i], drafts[i].edge, drafts[i].turn);
    graph.finalize();
    return graph;
}

}  // namespace traffic
