#include "game/traffic/TrafficCarAI.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/traffic/TrafficNavigation.h"

void TrafficCarAI::Awake() { nav_ = GetComponent<TrafficNavigation>(); }

void TrafficCarAI::resetMotion(const eng::Vec3& position) {
    lastPosition_ = position;
    measuredSpeed_ = 0;
    crashed = false;
}

float TrafficCarAI::querySpeed() const {
    float speed = 0;
    for (const auto& h : onSpeedQuery) h(speed);
    return std::isfinite(speed) ? speed : 0.f;
}

traffic::CarOnLane TrafficCarAI::report() const {
    const TrafficNavigation* nav = nav_.get();
    if (!nav || !nav->follower()) return {};
    return nav->follower()->report(querySpeed());
}

void TrafficCarAI::drive(const traffic::LaneOccupancy& occupancy, float time, float dt) {
    TrafficNavigation* nav = nav_.get();
    if (!nav || !nav->isActiveAndEnabled() || !nav->follower()) return;
    eng::Transform& t = transform();
    const eng::Vec3 position = t.position();
    // The follower's own speed is measured from the motion, whatever model the car shows.
    if (dt > 0) {
        eng::Vec3 d = position - lastPosition_;
        float moved = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        if (std::isfinite(moved)) measuredSpeed_ = moved;
    }
    lastPosition_ = position;

    traffic::CarPose pose;
    pose.position = position;
    eng::Vec3 f = t.forward();
    pose.yawDegrees = std::atan2(f.x, f.z) * eng::kRad2Deg;
    traffic::DriveCommand cmd = nav->follower()->update(pose, measuredSpeed_, occupancy, time);
    bool upside = traffic::isUpsideDown(t.rotation());
    for (const auto& h : onAIUpdate) h(cmd.steering, cmd.brake, cmd.throttle, upside);
}

void TrafficCarAI::raiseCloserRange() const {
    if (onCloserRange) onCloserRange();
}

void TrafficCarAI::raiseFarRange() const {
    if (onFarRange) onFarRange();
}
