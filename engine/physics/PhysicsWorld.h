#pragma once
// The physics module of the frame loop. One exists at a time; add it to the
// Runtime. Each fixed step it pushes moved kinematic bodies and static
// colliders into the simulation, runs the wheels, steps once, writes dynamic
// bodies back to their transforms and then reports contacts:
//   every OnCollisionEnter/OnTriggerEnter of the step, then every Stay, then every Exit,
// to each active Behaviour on the collider's object and on its body's object.
// Stay is sent every step while touching, except while both sides sleep.
//
// A collider that leaves the world (its object deactivated or destroyed, the
// collider disabled or destroyed) ends its contacts at once: the other side
// gets one Exit right then; the leaving side gets none. Tearing the world or
// the Runtime down reports nothing.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Runtime.h"

namespace eng {

namespace detail {
class WorldState;
}

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();

    void physicsStep(float fixedDeltaTime) override;
    // Interpolating bodies show their in-between pose, then take back the true one.
    void beforeLateUpdate() override;
    void endFrame() override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Counts for tests and benchmarks.
    int bodyCount() const;
    int awakeBodyCount() const;
    int colliderCount() const;
    // Collider poses the steps have compared so far (static ones are never polled).
    std::uint64_t poseChecks() const;

private:
    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace eng
