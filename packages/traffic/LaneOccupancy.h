#pragma once
// Who is where on the lane graph this update: rebuilt once per traffic
// update from every car's report, then read by every car's follower to find
// the car ahead and to see whether a junction path is free.
#include <limits>
#include <span>
#include <vector>

#include "packages/traffic/LaneGraph.h"

namespace traffic {

struct CarOnLane {
    int carId = -1;
    int lane = -1;
    float along = 0.f;
    float speed = 0.f;
    int nextLane = -1;
    int claim = -1;  // connector the car has committed to enter, -1 for none
};

class LaneOccupancy {
public:
    struct Ahead {
        int carId = -1;
        float distance = std::numeric_limits<float>::infinity();  // centre to centre along the route
        float speed = 0.f;
    };

    void rebuild(const LaneGraph& graph, std::span<const CarOnLane> cars);

    // The nearest other car ahead of `along` on `lane`, then on the lanes of `route` in order.
    Ahead carAhead(int lane, float along, std::span<const int> route, float maxDistance, int selfId) const;

    // True when entering `connector` now would cross or merge with another car's path:
    // a car inside a conflicting connector, a conflicting claim that takes precedence, or,
    // when `connector` yields, a priority car about to arrive on a conflicting path.
    bool junctionBlocked(int connector, int selfId, bool selfHasClaim) const;

    // The cars on `lane`, nearest its start first.
    std::span<const CarOnLane> carsOn(int lane) const;

private:
    // What a junction check needs of the cars whose next lane is a connector,
    // kept as counts and lowest IDs so a check costs the same in a queue of
    // twenty cars as behind one.
    struct Approach {
        int claimIds[2] = {kNone, kNone};  // the two lowest IDs that claimed this connector
        int warningCount = 0;              // cars close to the stop line and moving
        int warningId = kNone;             // one of them: enough to tell "only self" apart
    };
    static constexpr int kNone = std::numeric_limits<int>::max();

    struct Range {
        int first = 0, count = 0;
    };

    const LaneGraph* graph_ = nullptr;
    // Every car in one array, sorted by lane then `along`, and each lane's range
    // in it: a rebuild reuses the same storage however the cars spread over the lanes.
    std::vector<CarOnLane> cars_;
    std::vector<Range> byLane_;          // per lane
    std::vector<Approach> approaching_;  // per connector
    std::vector<int> touched_;           // lanes with entries, cleared on the next rebuild
};

}  // namespace traffic
