#include "game/traffic/TrafficNavigation.h"

void TrafficNavigation::bind(const traffic::LaneGraph& graph, int carId, std::uint64_t seed, int lane, float along) {
    traffic::FollowerSettings settings;
    settings.maxSteerDegrees = 45.f;  // what the traffic car turns its front wheels by at full steering
    // A recycled car keeps its follower: no allocation on the way back into traffic.
    if (follower_ && &follower_->graph() == &graph)
        follower_->rebind(carId, seed, settings);
    else
        follower_ = std::make_unique<traffic::LaneFollower>(graph, carId, seed, settings);
    follower_->place(lane, along);
}
