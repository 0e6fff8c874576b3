#include "content/escort/EscortMission.h"

#include <cmath>
#include <string>

#include "content/escort/EscortCar.h"
#include "content/escort/EscortPanel.h"
#include "content/city/SceneryLayer.h"
#include "content/freeflight/CityLayoutCache.h"
#include "engine/physics/Physics.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/missions/scenarios/AICarController.h"
#include "game/missions/scenarios/EscortRoute.h"
#include "game/missions/scenarios/FollowCar.h"

namespace content {

namespace {

using eng::Vec3;

constexpr float kPlayerBehind = 14.f;  // m behind the escorted car at the start
// Waypoints close together, each counted passed a little beyond the next: the
// car aims 7 to 13 m ahead and keeps to its lane through a city corner.
constexpr float kWaypointSpacing = 6.f;
constexpr int kPassRadius = 7;
constexpr float kTurnWindow = 45.f;    // m of route a turn is summed over
constexpr int kGroundLayer = city::layerIndex(city::SceneryLayer::Ground);

float yawOf(const Vec3& d) { return std::atan2(d.x, d.z) * eng::kRad2Deg; }

Vec3 flatDirection(const Vec3& from, const Vec3& to) {
    Vec3 d = to - from;
    d.y = 0;
    const float l = glm::length(d);
    return l > 1e-4f ? d / l : eng::vec::forward;
}

// Signed turn at waypoint k, degrees.
float turnAt(const std::vector<Vec3>& w, std::size_t k) {
    const Vec3 a = flatDirection(w[k - 1], w[k]), b = flatDirection(w[k], w[k + 1]);
    return eng::deltaAngle(yawOf(a), yawOf(b));
}

eng::GameObject* placed(const char* name, eng::GameObject* parent, const Vec3& at, float yaw) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->transform().setPosition(at);
    g->transform().setEulerAngles({0, yaw, 0});
    return g;
}

// Behind the first waypoint along its lane, so the player starts on the road.
Vec3 playerStart(const std::vector<Vec3>& w) {
    const auto& lanes = cityLayout().lanes;
    if (auto on = lanes.nearest(w[0], 3.f, true); on && on->along >= kPlayerBehind) return lanes.pointAt(on->lane, on->along - kPlayerBehind);
    return w[0] - flatDirection(w[0], w[1]) * kPlayerBehind;
}

void brakeZones(eng::GameObject* root, const std::vector<Vec3>& w) {
    int n = 0;
    for (const EscortBrakeStretch& s : escortBrakeStretches(w)) {
        // From 20 m before the turn to its end, a box along each piece of the way,
        // so the zone follows the corner instead of cutting across it.
        eng::GameObject* zone = eng::GameObject::Create("BrakeZone " + std::to_string(n++), root);
        zone->AddComponent<EscortBrakeZone>()->targetSpeed = s.targetSpeed;
        const int before = int(std::ceil(20.f / kWaypointSpacing));  // slowed by the time the turn starts
        const int from = std::max(0, s.first - before), to = std::min(int(w.size()) - 1, s.last + 1);
        for (int k = from; k < to; ++k) {
            const Vec3 a = w[std::size_t(k)], b = w[std::size_t(k + 1)];
            eng::GameObject* part = placed("Part", zone, (a + b) * 0.5f + Vec3(0, 2, 0), yawOf(flatDirection(a, b)));
            auto* box = part->AddComponent<eng::BoxCollider>();
            box->setTrigger(true);
            box->setSize({12, 6, glm::length(Vec3(b.x - a.x, 0, b.z - a.z)) + 6.f});
        }
    }
}

// The polyline through `points` walked again at `spacing` metres.
std::vector<Vec3> resampled(const std::vector<Vec3>& points, float spacing) {
    if (points.size() < 2) return points;
    std::vector<Vec3> out{points.front()};
    float carry = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1], b = points[i];
        const float seg = glm::length(b - a);
        float at = spacing - carry;
        for (; at <= seg; at += spacing) out.push_back(a + (b - a) * (at / seg));
        carry = seg - (at - spacing);
    }
    if (glm::length(out.back() - points.back()) > spacing * 0.5f) out.push_back(points.back());
    return out;
}

}  // namespace

std::vector<EscortBrakeStretch> escortBrakeStretches(const std::vector<Vec3>& w) {
    std::vector<EscortBrakeStretch> out;
    if (w.size() < 3) return out;
    const std::size_t last = w.size() - 2;
    for (std::size_t k = 1; k <= last; ++k) {
        // The turn over the next stretch of road, however finely it is cut.
        float sum = 0, run = 0;
        std::size_t j = k;
        for (; j <= last && run < kTurnWindow; ++j) {
            sum += std::abs(turnAt(w, j));
            run += glm::length(w[j + 1] - w[j]);
        }
        const int end = int(std::min(last, j));
        if (sum < 35.f) continue;
        const float target = sum > 70.f ? 24.f : 34.f;
        if (!out.empty() && out.back().last + 1 >= int(k)) {
            out.back().last = std::max(out.back().last, end);
            out.back().targetSpeed = std::min(out.back().targetSpeed, target);
        } else {
            out.push_back({int(k), end, target});
        }
    }
    return out;
}

eng::GameObject* buildEscortMission(int route) {
    const auto& routes = cityLayout().places.escortRoutes;
    if (route < 0 || std::size_t(route) >= routes.size()) {
        eng::logLine("escort: the city has no escort route " + std::to_string(route));
        return nullptr;
    }
    const std::vector<Vec3> w = resampled(routes[std::size_t(route)].waypoints, kWaypointSpacing);
    if (w.size() < 2) {
        // Nothing to drive: the call is better called off than won or lost for nothing.
        eng::logLine("escort: route " + std::to_string(route) + " has no waypoints to drive");
        return nullptr;
    }
    eng::GameObject* root = eng::GameObject::Create("M" + std::to_string(20 + route));
    auto* escort = root->AddComponent<FollowCar>();
    escort->DistanceFailed = 60;

    eng::GameObject* routeObject = eng::GameObject::Create("EscortRoute", root);
    auto* container = routeObject->AddComponent<EscortWaypointContainer>();
    for (std::size_t k = 0; k < w.size(); ++k) {
        const Vec3 dir = k + 1 < w.size() ? flatDirection(w[k], w[k + 1]) : flatDirection(w[k - 1], w[k]);
        container->waypoints.push_back(placed(("Waypoint " + std::to_string(k)).c_str(), routeObject, w[k], yawOf(dir)));
    }
    brakeZones(root, w);

    const Vec3 start = playerStart(w);
    escort->SpawnStart = placed("SpawnStart", root, start + Vec3(0, 0.1f, 0), yawOf(flatDirection(start, w[0])));

    eng::GameObject* car = buildEscortCar(root);
    car->transform().setPosition(w[0] + Vec3(0, 0.1f, 0));
    car->transform().setEulerAngles({0, yawOf(flatDirection(w[0], w[1])), 0});
    auto* driver = car->GetComponent<AICarController>();
    driver->waypointsContainer = container;
    driver->currentWaypoint = 1;
    driver->nbLap = 1;
    driver->originalMaxSpeed = 60;
    driver->waitBegin = 1;
    // Quicker hands than the defaults: city junctions come every 150 m.
    driver->SteerATT = 4;
    driver->SteerACC = 4;
    driver->nextWaypointPassRadius = kPassRadius;
    driver->OffsetCheckpointPos = 0;  // lanes are narrow: any offset brings a corner post within reach
    driver->WaitIfPlayerTooFar = true;
    // The rays look for traffic, walls and posts, not for the road itself: a ray
    // level with the car meets the road at the foot of every hill.
    driver->obstacleLayers = eng::Physics::kAllLayers & ~(1 << kGroundLayer);
    // Short wide rays: the inner corner of a junction must not talk the car out of its turn.
    driver->wideRayLength = 10;
    driver->tightRayLength = 16;
    driver->carCanCrash = true;
    escort->aiCar = driver;

    buildEscortPanel(root, *escort);
    return root;
}

}  // namespace content
