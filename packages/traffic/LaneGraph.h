#pragma once
// The lane network traffic drives on: lanes, junctions with their control,
// and the queries traffic needs (where is the nearest lane, is this light
// green, what follows this lane). Build it with LaneGraphBuilder from road
// data, or by hand with addLane/connect for small cases, then call finalize().
#include <optional>
#include <vector>

#include "packages/traffic/Lane.h"
#include "packages/traffic/LaneSpatialGrid.h"

namespace traffic {

enum class SignalState { NoSignal, Green, Red };

class LaneGraph {
public:
    int addLane(std::vector<eng::Vec3> points, float maxSpeed);
    int addJunction(const Junction& junction);
    // Puts lane `connector` inside `junction` (gives it the junction's control).
    void assignToJunction(int connector, int junction, int signalPhase, bool yields);
    void connect(int from, int to);
    // Records which road edge a lane came from and the turn a connector makes.
    void describeLane(int lane, int edge, TurnKind turn);

    // Computes arc lengths, junction conflicts and the spatial grid. Call once
    // after the last change; queries before it see no lanes.
    void finalize();

    const std::vector<Lane>& lanes() const { return lanes_; }
    const Lane& lane(int id) const { return lanes_[std::size_t(id)]; }
    const std::vector<Junction>& junctions() const { return junctions_; }
    const Junction& junction(int id) const { return junctions_[std::size_t(id)]; }
    int laneCount() const { return int(lanes_.size()); }

    eng::Vec3 pointAt(int lane, float along) const;
    eng::Vec3 directionAt(int lane, float along) const;
    LanePosition positionAt(int lane, float along) const;

    // Nearest lane point within maxDistance (horizontal); none when nothing is that close.
    std::optional<LanePosition> nearest(const eng::Vec3& p, float maxDistance, bool roadLanesOnly = false) const;

    SignalState signalFor(int lane, float time) const;
    // What a light head of `phase` at `junction` shows (for drawing the lights).
    SignalState phaseSignal(int junction, int phase, float time) const;
    // True when connectors a and b of the same junction cross or merge.
    bool connectorsConflict(int a, int b) const;

    const LaneSpatialGrid& grid() const { return grid_; }

private:
    std::vector<Lane> lanes_;
    std::vector<Junction> junctions_;
    std::vector<int> slotInJunction_;  // per lane: index in its junction's connector list
    LaneSpatialGrid grid_;
};

}  // namespace traffic
