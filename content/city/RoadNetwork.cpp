#include "content/city/RoadNetwork.h"

#include <cmath>

#include "packages/traffic/LaneGraphBuilder.h"

namespace city {

namespace {
traffic::RoadEdge toEdge(const CityRoad& r) {
    traffic::RoadEdge e;
    e.from = r.from;
    e.to = r.to;
    e.shape = r.shape;
    e.lanesForward = r.lanesForward;
    e.lanesBackward = r.lanesBackward;
    e.laneWidth = r.laneWidth;
    e.medianWidth = r.medianWidth;
    e.speedLimit = r.speedLimit;
    e.priority = r.priority;
    return e;
}
}  // namespace

float CityRoad::carriagewayHalfWidth() const { return traffic::halfCarriageway(toEdge(*this)); }

float Bridge::span() const { return std::hypot(end.x - start.x, end.z - start.z); }

OrientedBox Bridge::deck() const {
    OrientedBox b;
    b.center = (start + end) * 0.5f;
    b.center.y = deckHeight - 0.5f;
    b.halfExtents = {width * 0.5f, 0.5f, span() * 0.5f};
    b.yawDegrees = std::atan2(end.x - start.x, end.z - start.z) * eng::kRad2Deg;
    return b;
}

int RoadNetwork::addNode(const eng::Vec3& p, bool lights) {
    nodes.push_back({p, lights, 0});
    return int(nodes.size()) - 1;
}

int RoadNetwork::addRoad(const CityRoad& road) {
    roads.push_back(road);
    return int(roads.size()) - 1;
}

std::vector<eng::Vec3> RoadNetwork::polyline(int road) const {
    const CityRoad& r = roads[std::size_t(road)];
    std::vector<eng::Vec3> pts{nodes[std::size_t(r.from)].position};
    pts.insert(pts.end(), r.shape.begin(), r.shape.end());
    pts.push_back(nodes[std::size_t(r.to)].position);
    return pts;
}

void RoadNetwork::countDegrees() {
    for (auto& n : nodes) n.degree = 0;
    for (const auto& r : roads) {
        ++nodes[std::size_t(r.from)].degree;
        ++nodes[std::size_t(r.to)].degree;
    }
}

int RoadNetwork::nodeRoad(int node) const {
    for (std::size_t r = 0; r < roads.size(); ++r)
        if (roads[r].from == node || roads[r].to == node) return int(r);
    return -1;
}

traffic::RoadGraphInput RoadNetwork::toGraphInput() const {
    traffic::RoadGraphInput in;
    for (const auto& n : nodes) in.nodes.push_back({n.position, n.trafficLights});
    for (const auto& r : roads) in.edges.push_back(toEdge(r));
    return in;
}

}  // namespace city
