#include "game/traffic/TrafficNavigation.h"

void TrafficNavigation::bind(const traffic::LaneGraph& graph, int carId, std::uint64_t seed, int lane, float along) {
    traffic::FollowerSettings settings;
    settings.maxSteerDegrees = 45.f;  // what the traffic car turns its front wheels by at full steering
    follower_ = std::make_unique<traffic::LaneFollower>(graph, carId, seed, settings);
    follower_->place(lane, along);
}
