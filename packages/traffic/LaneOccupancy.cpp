#include "packages/traffic/LaneOccupancy.h"

#include <algorithm>

namespace traffic {

namespace {
constexpr float kPriorityWarningDistance = 30.f;  // a priority car this close to its stop line has the junction
}

void LaneOccupancy::rebuild(const LaneGraph& graph, std::span<const CarOnLane> cars) {
    std::size_t n = graph.lanes().size();
    if (graph_ != &graph || byLane_.size() != n) {
        byLane_.assign(n, {});
        approaching_.assign(n, {});
        touched_.clear();
    }
    graph_ = &graph;
    // Only the lanes used last time need clearing: a city has thousands of lanes and a handful of cars.
    for (int l : touched_) {
        byLane_[std::size_t(l)].clear();
        approaching_[std::size_t(l)].clear();
    }
    touched_.clear();
    for (const CarOnLane& c : cars) {
        if (c.lane < 0 || std::size_t(c.lane) >= n) continue;
        byLane_[std::size_t(c.lane)].push_back(c);
        touched_.push_back(c.lane);
        if (c.nextLane >= 0 && std::size_t(c.nextLane) < n && graph.lane(c.nextLane).isConnector() &&
            !graph.lane(c.lane).isConnector()) {
            approaching_[std::size_t(c.nextLane)].push_back(c);
            touched_.push_back(c.nextLane);
        }
    }
    for (int l : touched_) {
        auto& v = byLane_[std::size_t(l)];
        if (v.size() > 1)
            std::sort(v.begin(), v.end(), [](const CarOnLane& a, const CarOnLane& b) { return a.along < b.along; });
    }
}

LaneOccupancy::Ahead LaneOccupancy::carAhead(int lane, float along, std::span<const int> route, float maxDistance,
                                             int selfId) const {
    Ahead best;
    if (!graph_ || lane < 0) return best;
    float offset = -along;  // distance from the car to the start of the lane being searched
    int current = lane;
    float from = along;
    for (std::size_t step = 0;; ++step) {
        for (const CarOnLane& c : byLane_[std::size_t(current)]) {
            if (c.carId == selfId || c.along < from) continue;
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
        for (const CarOnLane& c : byLane_[std::size_t(other)])
            if (c.carId != selfId) return true;
        for (const CarOnLane& c : approaching_[std::size_t(other)]) {
            if (c.carId == selfId) continue;
            if (c.claim == other && (!selfHasClaim || c.carId < selfId)) return true;
            if (mine.yields && !graph_->lane(other).yields) {
                float toStop = graph_->lane(c.lane).length() - c.along;
                if (toStop < kPriorityWarningDistance && c.speed > 1.f) return true;
            }
        }
    }
    return false;
}

}  // namespace traffic
