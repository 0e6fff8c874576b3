#include "packages/traffic/LaneGraph.h"

#include <algorithm>
#include <cmath>

#include "packages/traffic/Polyline.h"

namespace traffic {

int LaneGraph::addLane(std::vector<eng::Vec3> points, float maxSpeed) {
    Lane lane;
    lane.points = std::move(points);
    lane.maxSpeed = maxSpeed;
    lanes_.push_back(std::move(lane));
    return int(lanes_.size()) - 1;
}

int LaneGraph::addJunction(const Junction& junction) {
    junctions_.push_back(junction);
    junctions_.back().connectors.clear();
    return int(junctions_.size()) - 1;
}

void LaneGraph::assignToJunction(int connector, int junctionId, int signalPhase, bool yields) {
    Lane& l = lanes_[std::size_t(connector)];
    l.junction = junctionId;
    l.signalPhase = signalPhase;
    l.yields = yields;
    junctions_[std::size_t(junctionId)].connectors.push_back(connector);
}

void LaneGraph::connect(int from, int to) {
    auto& next = lanes_[std::size_t(from)].next;
    if (std::find(next.begin(), next.end(), to) != next.end()) return;
    next.push_back(to);
    lanes_[std::size_t(to)].previous.push_back(from);
}

void LaneGraph::describeLane(int laneId, int edge, TurnKind turn) {
    lanes_[std::size_t(laneId)].edge = edge;
    lanes_[std::size_t(laneId)].turn = turn;
}

namespace {
bool segmentsCross(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d) {
    auto cross = [](float ax, float az, float bx, float bz) { return ax * bz - az * bx; };
    float d1 = cross(b.x - a.x, b.z - a.z, c.x - a.x, c.z - a.z);
    float d2 = cross(b.x - a.x, b.z - a.z, d.x - a.x, d.z - a.z);
    float d3 = cross(d.x - c.x, d.z - c.z, a.x - c.x, a.z - c.z);
    float d4 = cross(d.x - c.x, d.z - c.z, b.x - c.x, b.z - c.z);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool pathsConflict(const Lane& a, const Lane& b) {
    // Two paths out of the same lane only diverge; the car ahead rule keeps them apart.
    for (int pa : a.previous)
        if (std::find(b.previous.begin(), b.previous.end(), pa) != b.previous.end()) return false;
    for (int na : a.next)
        if (std::find(b.next.begin(), b.next.end(), na) != b.next.end()) return true;
    for (std::size_t i = 0; i + 1 < a.points.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.points.size(); ++j)
            if (segmentsCross(a.points[i], a.points[i + 1], b.points[j], b.points[j + 1])) return true;
    return false;
}
}  // namespace

void LaneGraph::finalize() {
    for (Lane& l : lanes_) l.cumulative = cumulativeLengths(l.points);
    slotInJunction_.assign(lanes_.size(), -1);
    for (Junction& j : junctions_) {
        std::size_t n = j.connectors.size();
        j.conflicts.assign(n, std::vector<bool>(n, false));
        for (std::size_t a = 0; a < n; ++a) {
            slotInJunction_[std::size_t(j.connectors[a])] = int(a);
            for (std::size_t b = a + 1; b < n; ++b) {
                bool c = pathsConflict(lanes_[std::size_t(j.connectors[a])], lanes_[std::size_t(j.connectors[b])]);
                j.conflicts[a][b] = j.conflicts[b][a] = c;
            }
        }
    }
    grid_.build(lanes_);
}

eng::Vec3 LaneGraph::pointAt(int laneId, float along) const {
    const Lane& l = lane(laneId);
    return pointAlong(l.points, l.cumulative, along);
}

eng::Vec3 LaneGraph::directionAt(int laneId, float along) const {
    const Lane& l = lane(laneId);
    return directionAlong(l.points, l.cumulative, along);
}

LanePosition LaneGraph::positionAt(int laneId, float along) const {
    LanePosition p;
    p.lane = laneId;
    p.along = std::clamp(along, 0.f, lane(laneId).length());
    p.point = pointAt(laneId, p.along);
    p.direction = directionAt(laneId, p.along);
    return p;
}

std::optional<LanePosition> LaneGraph::nearest(const eng::Vec3& p, float maxDistance, bool roadLanesOnly) const {
    thread_local std::vector<LaneSpatialGrid::SegmentRef> refs;
    grid_.gather(p, maxDistance, refs);
    std::optional<LanePosition> best;
    float bestDistance = maxDistance;
    for (const auto& r : refs) {
        const Lane& l = lane(r.lane);
        if (roadLanesOnly && l.isConnector()) continue;
        Projection pr = projectOnto(l.points, l.cumulative, p, r.segment, r.segment);
        if (pr.distance <= bestDistance) {
            // Ties go to the lane whose direction is evaluated first; stable across runs.
            if (best && pr.distance == bestDistance && r.lane > best->lane) continue;
            bestDistance = pr.distance;
            LanePosition lp;
            lp.lane = r.lane;
            lp.along = pr.along;
            lp.point = pr.point;
            lp.direction = directionAt(r.lane, pr.along);
            lp.distance = pr.distance;
            best = lp;
        }
    }
    return best;
}

SignalState LaneGraph::signalFor(int laneId, float time) const {
    const Lane& l = lane(laneId);
    return phaseSignal(l.junction, l.signalPhase, time);
}

SignalState LaneGraph::phaseSignal(int junctionId, int phase, float time) const {
    if (junctionId < 0 || junctionId >= int(junctions_.size()) || phase < 0) return SignalState::NoSignal;
    const Junction& j = junction(junctionId);
    if (j.control != JunctionControl::TrafficLights) return SignalState::NoSignal;
    float cycle = j.cycleSeconds();
    if (!(cycle > 0.f) || !std::isfinite(time)) return SignalState::Red;
    float t = std::fmod(time + j.phaseOffset, cycle);
    if (t < 0) t += cycle;
    float start = phase == 0 ? 0.f : j.greenSeconds + j.clearanceSeconds;
    return (t >= start && t < start + j.greenSeconds) ? SignalState::Green : SignalState::Red;
}

bool LaneGraph::connectorsConflict(int a, int b) const {
    const Lane& la = lane(a);
    const Lane& lb = lane(b);
    if (la.junction < 0 || la.junction != lb.junction || a == b) return false;
    const Junction& j = junction(la.junction);
    int sa = slotInJunction_[std::size_t(a)], sb = slotInJunction_[std::size_t(b)];
    if (sa < 0 || sb < 0) return false;
    return j.conflicts[std::size_t(sa)][std::size_t(sb)];
}

}  // namespace traffic
