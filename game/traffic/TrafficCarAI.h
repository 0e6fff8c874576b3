#pragma once
// The scene side of a traffic car's driver: every traffic update it asks the
// navigation for steering, brake and throttle and hands them to the car's
// handlers, with the upside-down flag. It also carries the car's integer ID
// and the crashed flag the car raises, and the near/far range handlers.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "packages/traffic/LaneOccupancy.h"

class TrafficNavigation;

class TrafficCarAI : public eng::Behaviour {
public:
    using UpdateHandler = std::function<void(float steering, float brake, float throttle, bool isUpSideDown)>;
    using SpeedHandler = std::function<void(float& carSpeed)>;

    int ID = 0;
    bool crashed = false;
    std::vector<UpdateHandler> onAIUpdate;
    std::vector<SpeedHandler> onSpeedQuery;
    std::function<void()> onCloserRange;  // one handler each: the car installs its own
    std::function<void()> onFarRange;

    void Awake() override;

    // A fresh life at `position` (spawn or respawn): forgets the last motion and the crash.
    void resetMotion(const eng::Vec3& position);
    // The speed the car reports to the other cars.
    float querySpeed() const;
    // What the car tells the lane occupancy about itself.
    traffic::CarOnLane report() const;
    // One traffic update: reads the pose, asks the navigation, calls the handlers.
    void drive(const traffic::LaneOccupancy& occupancy, float time, float dt);

    void raiseCloserRange() const;
    void raiseFarRange() const;

private:
    eng::Ref<TrafficNavigation> nav_;
    eng::Vec3 lastPosition_{0};
    float measuredSpeed_ = 0;
};
