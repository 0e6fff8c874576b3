#pragma once
// The baseline: a plain Bullet world with plain btRaycastVehicle cars on the
// same ground, as a game written straight on Bullet would step it.
#include <memory>

#include "bench/physics/BenchScenes.h"

namespace bench {

class BareBulletWorld {
public:
    BareBulletWorld(const GroundMesh& ground, int cars, int boxes, int blocks = 0);
    ~BareBulletWorld();
    void step(float dt);
    int awakeBodies() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
