#pragma once
// Drives one car along the lane graph: every update it reads the car's pose
// and speed and answers steering (-1..1, positive turns right), throttle
// (0..1, never negative: traffic does not reverse) and brake (0..1). It keeps
// its distance to the car ahead, slows for curves, waits at red lights and
// for crossing traffic, and picks a random way on at each junction.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "packages/traffic/LaneGraph.h"
#include "packages/traffic/LaneOccupancy.h"

namespace traffic {

struct DriveCommand {
    float steering = 0.f;
    float throttle = 0.f;
    float brake = 0.f;
};

struct FollowerSettings {
    float carLength = 4.6f;
    float minGap = 3.f;            // bumper to bumper when stopped
    float timeHeadway = 1.2f;      // s of extra gap per m/s
    float comfortDecel = 3.f;      // m/s² planned braking
    float lateralAccel = 2.5f;     // m/s² allowed in curves
    float maxSteerDegrees = 35.f;  // wheel angle that steering 1 stands for
    float junctionCreepSpeed = 6.f;
    float routeLookahead = 70.f;   // m of lanes kept planned ahead
};

// The car's own view of its pose: yaw 0 looks along +z, 90 along +x.
struct CarPose {
    eng::Vec3 position{};
    float yawDegrees = 0.f;
};

class LaneFollower {
public:
    LaneFollower(const LaneGraph& graph, int carId, std::uint64_t seed, FollowerSettings settings = {});

    // Starts over as a new car on the same graph, keeping its storage (a
    // recycled traffic car allocates nothing); call place() next.
    void rebind(int carId, std::uint64_t seed, FollowerSettings settings);
    const LaneGraph& graph() const { return *graph_; }

    void place(int lane, float along);
    DriveCommand update(const CarPose& pose, float speed, const LaneOccupancy& occupancy, float time);

    // What this car tells the others about itself for the next occupancy rebuild.
    CarOnLane report(float speed) const;
    int carId() const { return selfId_; }

    int lane() const { return lane_; }
    float along() const { return along_; }
    int nextLane() const { return route_.empty() ? -1 : route_.front(); }
    const std::vector<int>& route() const { return route_; }
    float targetSpeed() const { return targetSpeed_; }
    // The navigation cap of the lane in use (lanes carry 1000 unless set otherwise).
    float currentMaxSpeed() const;
    bool waiting() const { return waiting_; }

private:
    void track(const CarPose& pose);
    void extendRoute();
    int chooseNext(int lane);
    eng::Vec3 pointAhead(float distance) const;
    float curveSpeed(float speed) const;
    float junctionSpeed(float speed, const LaneOccupancy& occupancy, float time);
    float followSpeed(float speed, const LaneOccupancy& occupancy) const;

    const LaneGraph* graph_;
    FollowerSettings settings_;
    eng::Random random_;
    int lane_ = -1;
    float along_ = 0.f;
    int segment_ = 0;
    std::vector<int> route_;
    int claim_ = -1;
    bool waiting_ = false;
    bool reportedBadPose_ = false;  // log a broken pose once, not every update
    float targetSpeed_ = 0.f;
    int selfId_ = -1;
};

bool isUpsideDown(const eng::Quat& rotation);

}  // namespace traffic
