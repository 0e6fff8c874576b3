#include "content/pursuit/ArrestCheckpoints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/city/CityLayout.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/traffic/ArrestAiController.h"

namespace content {

namespace {

using eng::Vec3;

constexpr float kViaSpacing = 30.f;  // m between checkpoints along a road

int nodeAt(const city::RoadNetwork& roads, const Vec3& p) {
    for (int n = 0; n < int(roads.nodes.size()); ++n)
        if (glm::length(roads.nodes[std::size_t(n)].position - p) < 0.01f) return n;
    return -1;
}

// The roads a car may take out of `node`: (road, the node at its other end).
std::vector<std::pair<int, int>> waysOut(const city::RoadNetwork& roads, int node) {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < int(roads.roads.size()); ++r) {
        const city::CityRoad& road = roads.roads[std::size_t(r)];
        if (road.from == node && road.lanesForward > 0) out.push_back({r, road.to});
        if (road.to == node && road.lanesBackward > 0) out.push_back({r, road.from});
    }
    return out;
}

// Road `r` from `fromNode` to its other end, as points; with the right-hand offset of a two-way road.
void appendRoad(const city::RoadNetwork& roads, int r, int fromNode, std::vector<Vec3>& path) {
    const city::CityRoad& road = roads.roads[std::size_t(r)];
    std::vector<Vec3> pts = roads.polyline(r);
    if (road.from != fromNode) std::reverse(pts.begin(), pts.end());
    const float side = road.oneWay() ? 0.f : road.laneWidth * 0.5f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec3 a = pts[i > 0 ? i - 1 : i], b = pts[i + 1 < pts.size() ? i + 1 : i];
        Vec3 d{b.x - a.x, 0, b.z - a.z};
        const float l = glm::length(d);
        const Vec3 right = l > 1e-4f ? Vec3(d.z, 0, -d.x) / l : Vec3(0);
        const Vec3 p = pts[i] + right * side;
        if (path.empty() || glm::length(path.back() - p) > 0.5f) path.push_back(p);
    }
}

std::vector<Vec3> resample(const std::vector<Vec3>& path, float spacing) {
    std::vector<Vec3> out;
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    const int count = int(std::floor(total / spacing + 0.5f)) - 1;  // points between the ends
    if (count <= 0) return out;
    const float step = total / float(count + 1);
    float next = step, run = 0;
    for (std::size_t i = 1; i < path.size() && int(out.size()) < count; ++i) {
        const float seg = glm::length(path[i] - path[i - 1]);
        while (seg > 0 && run + seg >= next && int(out.size()) < count) {
            out.push_back(path[i - 1] + (path[i] - path[i - 1]) * ((next - run) / seg));
            next += step;
        }
        run += seg;
    }
    return out;
}

}  // namespace

std::vector<Vec3> checkpointsBetween(const city::RoadNetwork& roads, const Vec3& from, const Vec3& to, float spacing) {
    const int a = nodeAt(roads, from), b = nodeAt(roads, to);
    if (a < 0 || b < 0) return {};
    std::vector<Vec3> best;
    float bestLength = 1e30f;
    for (auto [road, next] : waysOut(roads, a)) {
        std::vector<Vec3> path;
        appendRoad(roads, road, a, path);
        int prevRoad = road, at = next;
        for (int guard = 0; guard < 64 && at != b && roads.nodes[std::size_t(at)].degree == 2; ++guard) {
            int moved = -1, movedRoad = -1;
            for (auto [r2, n2] : waysOut(roads, at))
                if (r2 != prevRoad) movedRoad = r2, moved = n2;
            if (moved < 0) break;
            appendRoad(roads, movedRoad, at, path);
            prevRoad = movedRoad;
            at = moved;
        }
        if (at != b) continue;
        float length = 0;
        for (std::size_t i = 1; i < path.size(); ++i) length += glm::length(path[i] - path[i - 1]);
        if (length < bestLength) bestLength = length, best = std::move(path);
    }
    return resample(best, spacing);
}

bool wireArrestCheckpoints(const city::CityLayout& layout) {
    const city::CityPlaces& places = layout.places;
    eng::GameObject* root = eng::GameObject::FindIncludingInactive("ArrestAllContainers");
    if (!root) {
        eng::logLine("arrest: no \"ArrestAllContainers\" in the scene, suspects flee by their rays alone");
        return false;
    }
    if (root->GetComponent<AITargetAllContainer>()) return true;
    const std::vector<eng::Transform*> networks = root->transform().children();
    if (networks.size() != places.checkpointNetworks.size()) {
        eng::logLine("arrest: the scene's checkpoint networks do not match the city layout, left unconnected");
        return false;
    }
    auto* all = root->AddComponent<AITargetAllContainer>();
    for (std::size_t n = 0; n < networks.size(); ++n) {
        const city::CheckpointNetwork& net = places.checkpointNetworks[n];
        eng::GameObject* obj = networks[n]->gameObject();
        const std::vector<eng::Transform*> kids = obj->transform().children();
        // "Center" first, then one object per checkpoint.
        if (kids.size() != net.nodes.size() + 1) {
            eng::logLine("arrest: network " + std::to_string(n) + " does not match the city layout, skipped");
            continue;
        }
        auto* container = obj->AddComponent<AITargetContainer>();
        container->Center = kids[0]->gameObject();
        kids[0]->gameObject()->AddComponent<AITargetCenter>()->zoneSize = net.zoneSize;
        std::vector<AITargetOne*> junctions;
        for (std::size_t k = 0; k < net.nodes.size(); ++k) junctions.push_back(kids[k + 1]->gameObject()->AddComponent<AITargetOne>());
        int vias = 0;
        for (std::size_t k = 0; k < net.nodes.size(); ++k) {
            AITargetOne* one = junctions[k];
            for (int c : net.nodes[k].connections) {
                if (c < 0 || std::size_t(c) >= junctions.size()) continue;
                // The chain along the road, ending at the next junction.
                AITargetOne* last = junctions[std::size_t(c)];
                const std::vector<Vec3> way = checkpointsBetween(layout.roads, net.nodes[k].position, net.nodes[std::size_t(c)].position, kViaSpacing);
                for (auto it = way.rbegin(); it != way.rend(); ++it) {
                    eng::GameObject* g = eng::GameObject::Create("Via " + std::to_string(vias++), obj);
                    g->transform().setPosition(*it);
                    auto* via = g->AddComponent<AITargetOne>();
                    via->allConnections = {last};
                    via->nbConnections = 1;
                    last = via;
                }
                one->allConnections.push_back(last);
            }
            one->nbConnections = int(one->allConnections.size());
            container->waypoints.push_back(one);
        }
        all->AllContainers.push_back(container);
    }
    return true;
}

}  // namespace content
