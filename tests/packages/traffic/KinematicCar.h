#pragma once
// A bicycle-model car for driving the lane follower in tests: throttle
// accelerates, brake decelerates, speed never goes negative.
#include <algorithm>
#include <cmath>

#include "packages/traffic/LaneFollower.h"

namespace traffic::testing {

struct KinematicCar {
    eng::Vec3 position{};
    float yawDegrees = 0.f;
    float speed = 0.f;
    float wheelbase = 2.7f;

    CarPose pose() const { return {position, yawDegrees}; }
    void step(const DriveCommand& c, float dt) {
        float accel = c.throttle * 4.f - c.brake * 8.f - 0.02f * speed;
        speed = std::max(0.f, speed + accel * dt);
        float wheel = std::clamp(c.steering, -1.f, 1.f) * 35.f * eng::kDeg2Rad;
        yawDegrees += speed / wheelbase * std::tan(wheel) * dt * eng::kRad2Deg;
        float yaw = yawDegrees * eng::kDeg2Rad;
        position += eng::Vec3{std::sin(yaw), 0, std::cos(yaw)} * (speed * dt);
    }
};

}  // namespace traffic::testing
