#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/WorldState.h"

namespace eng {

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld() {
    if (detail::WorldState::current()) logLine("PhysicsWorld: a second world replaces the first as current");
    state_ = std::make_unique<detail::WorldState>();
    g_current = this;
    // Components enabled before the world existed join it now.
    if (Runtime::instance()) {
        for (Rigidbody* rb : FindObjectsOfType<Rigidbody>())
            if (rb->isActiveAndEnabled()) state_->addBody(rb);
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->isActiveAndEnabled()) state_->addCollider(c);
        for (WheelCollider* w : FindObjectsOfType<WheelCollider>())
            if (w->isActiveAndEnabled()) state_->addWheel(w);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime* rt = Runtime::instance()) rt->removeModule(this);
    state_.reset();
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

void PhysicsWorld::physicsStep(float dt) { state_->step(dt); }

void PhysicsWorld::beforeLateUpdate() { state_->showInterpolatedPoses(fixedStepFraction()); }

void PhysicsWorld::endFrame() { state_->restoreTruePoses(); }

std::uint64_t PhysicsWorld::poseChecks() const { return state_->poseChecks; }

Vec3 PhysicsWorld::gravity() const { return state_->gravity; }
void PhysicsWorld::setGravity(const Vec3& g) { Physics::setGravity(g); }

int PhysicsWorld::bodyCount() const { return int(state_->bodies().size()); }

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const auto* b : state_->bodies())
        if (b->inWorld && !b->owner->isKinematic() && b->body->isActive()) ++n;
    return n;
}

int PhysicsWorld::colliderCount() const { return state_->colliderCount(); }

}  // namespace eng
