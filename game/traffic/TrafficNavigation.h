#pragma once
// The scene side of a traffic car's route: its lane follower on the city's
// lane graph. The traffic manager binds it when the car is spawned.
#include <cstdint>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "packages/traffic/LaneFollower.h"

class TrafficNavigation : public eng::Behaviour {
public:
    void bind(const traffic::LaneGraph& graph, int carId, std::uint64_t seed, int lane, float along);
    bool bound() const { return follower_ != nullptr; }
    traffic::LaneFollower* follower() { return follower_.get(); }
    const traffic::LaneFollower* follower() const { return follower_.get(); }

    // What a car on no lane reads as its navigation cap (lanes carry their own).
    float navigationMaxSpeed = 1000.f;

    // The navigation cap of the lane in use; lanes carry 1000 unless set otherwise.
    float currentMaxSpeed() const { return follower_ ? follower_->currentMaxSpeed() : navigationMaxSpeed; }

private:
    std::unique_ptr<traffic::LaneFollower> follower_;
};
