#include "packages/traffic/LaneOccupancy.h"

#include <algorithm>

namespace traffic {

namespace {
constexpr float kPriorityWarningDistance = 30.f;  // a priority car this close to its stop line has the junction
}

void LaneOccupancy::rebuild(const LaneGraph& graph, std::span<const CarOnLane> cars) {
    std::size_t n = graph.lanes().size();
    if (graph_ != &graph || byLane_.size() != n) {
        byLane_.assign(n, Range{});
        approaching_.assign(n, Approach{});
        touched_.clear();
    }
    graph_ = &graph;
    // Only the lanes used last time need clearing: a city has thousands of lanes and a handful of cars.
    for (int l : touched_) {
        byLane_[std::size_t(l)] = Range{};
        approaching_[std::size_t(l)] = Approach{};
    }
    touched_.clear();
    cars_.clear();
    for (const CarOnLane& c : cars) {
        if (c.lane < 0 || std::size_t(c.lane) >= n) continue;
        cars_.push_back(c);
        if (c.nextLane >= 0 && std::size_t(c.nextLane) < n && graph.lane(c.nextLane).isConnector() &&
            !graph.lane(c.lane).isConnector()) {
            Approach& a = approaching_[std::size_t(c.nextLane)];
            if (c.claim == c.nextLane) {
                if (c.carId < a.claimIds[0]) {
                    a.claimIds[1] = a.claimIds[0];
                    a.claimIds[0] = c.carId;
                } else if (c.carId < a.claimIds[1]) {
                    a.claimIds[1] = c.carId;
                }
            }
            const float toStop = graph.lane(c.lane).length() - c.along;
            if (toStop < kPriorityWarningDistance && c.speed > 1.f) {
                ++a.warningCount;
                a.warningId = c.carId;
            }
            touched_.push_back(c.nextLane);
        }
    }
    std::sort(cars_.begin(), cars_.end(),
              [](const CarOnLane& a, const CarOnLane& b) { return a.lane != b.lane ? a.lane < b.lane : a.along < b.along; });
    for (std::size_t i = 0; i < cars_.size();) {
        const int lane = cars_[i].lane;
        std::size_t j = i;
        while (j < cars_.size() && cars_[j].lane == lane) ++j;
        byLane_[std::size_t(lane)] = {int(i), int(j - i)};
        touched_.push_back(lane);
        i = j;
    }
}

std::span<const CarOnLane> LaneOccupancy::carsOn(int lane) const {
    if (lane < 0 || std::size_t(lane) >= byLane_.size()) return {};
    const Range r = byLane_[std::size_t(lane)];
    return {cars_.data() + r.first, std::size_t(r.count)};
}

LaneOccupancy::Ahead LaneOccupancy::carAhead(int lane, float along, std::span<const int> route, float maxDistance,
                                             int selfId) const {
    Ahead best;
    if (!graph_ || lane < 0) return best;
    float offset = -along;  // distance from the car to the start of the lane being searched
    int current = lane;
    float from = along;
    auto byAlong = [](const CarOnLane& c, float s) { return c.along < s; };
    for (std::size_t step = 0;; ++step) {
        // Sorted by `along`: start at the first car not behind us rather than walk the queue.
        const auto cars = carsOn(current);
        for (auto it = std::lower_bound(cars.begin(), cars.end(), from, byAlong); it != cars.end(); ++it) {
            const CarOnLane& c = *it;
            if (c.carId == selfId) continue;
            if (step == 0 && c.along == along && c.carId > selfId) continue;  // side by side: lower id leads
            best = {c.carId, offset + c.along, c.speed};
            return best;
        }
        offset += graph_->lane(current).length();
        if (offset > maxDistance || step >= route.size()) break;
        current = route[step];
        from = -1.f;
    }
    return best;
}

bool LaneOccupancy::junctionBlocked(int connector, int selfId, bool selfHasClaim) const {
    if (!graph_) return false;
    const Lane& mine = graph_->lane(connector);
    if (mine.junction < 0) return false;
    const Junction& j = graph_->junction(mine.junction);
    for (int other : j.connectors) {
        if (other == connector || !graph_->connectorsConflict(connector, other)) continue;
        const auto inside = carsOn(other);
        if (inside.size() > 1 || (inside.size() == 1 && inside.front().carId != selfId)) return true;
        const Approach& a = approaching_[std::size_t(other)];
        const int claimant = a.claimIds[0] != selfId ? a.claimIds[0] : a.claimIds[1];
        if (claimant != kNone && (!selfHasClaim || claimant < selfId)) return true;
        if (mine.yields && !graph_->lane(other).yields &&
            (a.warningCount > 1 || (a.warningCount == 1 && a.warningId != selfId)))
            return true;
    }
    return false;
}

}  // namespace traffic
