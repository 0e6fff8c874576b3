#include "packages/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "packages/traffic/Polyline.h"

namespace traffic {

TrafficSpawner::TrafficSpawner(const LaneGraph& graph, SpawnerSettings settings, std::uint64_t seed)
    : graph_(&graph), settings_(settings), random_(seed) {
    reserveForCount();
}

void TrafficSpawner::reserveForCount() {
    // The id lists and an update's events stay within the car count: made room
    // for once, recycling cars never grows them.
    const auto n = std::size_t(std::max(0, settings_.carCount));
    slots_.reserve(n);
    live_.reserve(n);
    free_.reserve(n);
    leaving_.reserve(n);
    occupied_.reserve(n + 1);
    events_.reserve(2 * n + std::size_t(std::max(0, settings_.maxSpawnsPerUpdate)));
}

void TrafficSpawner::setCarCount(int count) {
    if (count < 0) {
        eng::logLine("traffic: negative car count " + std::to_string(count) + ", using 0");
        count = 0;
    }
    settings_.carCount = count;
    reserveForCount();
}

void TrafficSpawner::setNearRange(float range) {
    float margin = settings_.farRange - settings_.nearRange;
    settings_.nearRange = std::max(0.f, range);
    settings_.farRange = settings_.nearRange + std::max(margin, 0.f);
}

bool TrafficSpawner::isLive(int id) const { return id >= 0 && id < int(slots_.size()) && slots_[std::size_t(id)].live; }
bool TrafficSpawner::isNear(int id) const { return isLive(id) && slots_[std::size_t(id)].near; }

void TrafficSpawner::setCarPosition(int id, const eng::Vec3& position) {
    if (!isLive(id)) return;
    if (!std::isfinite(position.x) || !std::isfinite(position.z)) {
        // Keeps the last good position; the car will be recycled normally once it is really far.
        eng::logLine("traffic: car " + std::to_string(id) + " reported a non-finite position, ignored");
        return;
    }
    slots_[std::size_t(id)].position = position;
}

int TrafficSpawner::takeId() {
    // Lowest free id first, so the same car objects are reused in a stable order.
    if (!free_.empty()) {
        auto it = std::min_element(free_.begin(), free_.end());
        int id = *it;
        free_.erase(it);
        return id;
    }
    slots_.push_back({});
    return int(slots_.size()) - 1;
}

void TrafficSpawner::despawn(int id, std::vector<SpawnEvent>& events) {
    slots_[std::size_t(id)] = {};
    live_.erase(std::find(live_.begin(), live_.end(), id));
    free_.push_back(id);
    events.push_back({SpawnEventKind::Despawned, id, {}});
}

const std::vector<SpawnEvent>& TrafficSpawner::update(const eng::Vec3& player, const eng::Vec3& cameraPosition,
                                                      const eng::Vec3& cameraDirection) {
    std::vector<SpawnEvent>& events = events_;
    events.clear();
    auto finite = [](const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(player) || !finite(cameraPosition) || !finite(cameraDirection)) {
        eng::logLine("traffic: spawner update with a non-finite player or camera position, skipped");
        return events;
    }
    SpawnQuery query;
    query.center = player;
    query.eye = cameraPosition;
    query.viewDirection = cameraDirection;
    query.halfFieldOfViewDegrees = settings_.halfFieldOfViewDegrees;

    leaving_.clear();
    for (int id : live_)
        if (horizontalDistance(slots_[std::size_t(id)].position, player) > settings_.despawnRange) leaving_.push_back(id);
    for (int id : leaving_) despawn(id, events);
    // Too many cars (the count went down): drop the farthest ones the camera cannot see.
    while (int(live_.size()) > settings_.carCount) {
        int victim = -1;
        float far = -1.f;
        for (int id : live_) {
            const Slot& s = slots_[std::size_t(id)];
            float d = horizontalDistance(s.position, player);
            if (!isInView(query, s.position) && d > far) far = d, victim = id;
        }
        if (victim < 0) break;
        despawn(victim, events);
    }
    for (int id : live_) {
        Slot& s = slots_[std::size_t(id)];
        float d = horizontalDistance(s.position, player);
        if (!s.near && d <= settings_.nearRange) {
            s.near = true;
            events.push_back({SpawnEventKind::EnteredNearRange, id, {}});
        } else if (s.near && d > settings_.farRange) {
            s.near = false;
            events.push_back({SpawnEventKind::LeftFarRange, id, {}});
        }
    }
    int missing = std::min(settings_.carCount - int(live_.size()), settings_.maxSpawnsPerUpdate);
    if (missing > 0) {
        occupied_.clear();
        for (int id : live_) occupied_.push_back(slots_[std::size_t(id)].position);
        occupied_.push_back(player);
        query.occupied = occupied_;
        query.minRange = settings_.spawnMinRange;
        query.maxRange = settings_.spawnMaxRange;
        query.minSpacing = settings_.minSpacing;
        findSpawnPlaces(*graph_, query, missing, random_, scratch_, places_);
        for (const LanePosition& place : places_) {
            int id = takeId();
            Slot& s = slots_[std::size_t(id)];
            s.live = true;
            s.near = false;
            s.position = place.point;
            live_.push_back(id);
            events.push_back({SpawnEventKind::Spawned, id, place});
        }
    }
    return events;
}

}  // namespace traffic
