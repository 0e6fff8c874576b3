#pragma once
// The baseline: a plain Bullet world with plain btRaycastVehicle cars on the
// same lane ground, driving straight on at a steady throttle, as a game
// written straight on Bullet would step it.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionMesh.h"

namespace bench {

class BareVehicleWorld {
public:
    BareVehicleWorld(const eng::CollisionMesh& ground, const std::vector<eng::Vec3>& starts,
                     const std::vector<float>& yawsDegrees);
    ~BareVehicleWorld();
    void step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
