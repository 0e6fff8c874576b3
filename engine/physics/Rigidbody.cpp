#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/internal/WorldState.h"
#include "engine/scene/GameObject.h"

namespace eng {

using detail::isFinite;
using detail::toBt;
using detail::toVec;
using detail::WorldState;

namespace {
void refuse(const Rigidbody& rb, const std::string& what) {
    logLine("Rigidbody: " + what + " refused on '" + rb.gameObject()->name + "'");
}
}  // namespace

// The state is made with the component, so switching it on later allocates nothing.
Rigidbody::Rigidbody() : parked_(new detail::BodyState) {}

Rigidbody::~Rigidbody() {
    if (state_)
        if (WorldState* w = WorldState::current()) w->removeBody(this);
    delete parked_;
}

void Rigidbody::OnEnable() {
    if (WorldState* w = WorldState::current()) w->addBody(this);
}

void Rigidbody::OnDisable() {
    if (state_)
        if (WorldState* w = WorldState::current()) w->removeBody(this);
}

bool Rigidbody::ensureBuilt() const {
    if (!state_) return false;
    if (state_->dirty || !state_->body) WorldState::current()->syncPending();
    return state_ && state_->body && state_->inWorld;
}

// --- settings ---------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
    if (!(kg > 0) || !std::isfinite(kg)) return refuse(*this, "mass " + std::to_string(kg));
    mass_ = kg;
    if (ensureBuilt()) WorldState::current()->applyBodySettings(*state_);
}

void Rigidbody::setDrag(float d) {
    if (!std::isfinite(d)) return refuse(*this, "drag that is not finite");
    if (d < 0) {
        refuse(*this, "negative drag " + std::to_string(d) + " (0 used)");
        d = 0;
    }
    drag_ = d;
}

void Rigidbody::setAngularDrag(float d) {
    if (!std::isfinite(d)) return refuse(*this, "angular drag that is not finite");
    if (d < 0) {
        refuse(*this, "negative angular drag " + std::to_string(d) + " (0 used)");
        d = 0;
    }
    angularDrag_ = d;
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (ensureBuilt()) {
        WorldState::current()->applyBodySettings(*state_);
        state_->body->activate(true);
    }
}

void Rigidbody::setKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // Rebuilt before the next step or query: the body re-enters the world so
    // that its contacts are paired by the new rules.
    if (state_) WorldState::current()->markDirty(state_);
}

void Rigidbody::setConstraints(unsigned flags) {
    constraints_ = flags & kFreezeAll;
    if (!ensureBuilt()) return;
    WorldState::current()->applyBodySettings(*state_);
    btRigidBody& b = *state_->body;
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

void Rigidbody::setMaxAngularVelocity(float w) {
    if (!(w >= 0) || !std::isfinite(w)) return refuse(*this, "max angular velocity " + std::to_string(w));
    maxAngularVelocity_ = w;
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    ccd_ = mode;
    if (ensureBuilt()) WorldState::current()->applyBodySettings(*state_);
}

void Rigidbody::setInterpolation(RigidbodyInterpolation mode) {
    interpolation_ = mode;
    if (mode == RigidbodyInterpolation::None && state_)
        if (WorldState* w = WorldState::current()) w->restoreTruePose(*state_);
}

// --- motion ---------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    return ensureBuilt() ? toVec(state_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!isFinite(v)) return refuse(*this, "velocity that is not finite");
    if (!ensureBuilt()) {
        pendingVelocity_ = v;
        return;
    }
    btRigidBody& b = *state_->body;
    b.setLinearVelocity(toBt(v) * b.getLinearFactor());
    if (v != Vec3(0) && !isKinematic_) b.activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return ensureBuilt() ? toVec(state_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!isFinite(w)) return refuse(*this, "angular velocity that is not finite");
    if (!ensureBuilt()) {
        pendingAngularVelocity_ = w;
        return;
    }
    btRigidBody& b = *state_->body;
    b.setAngularVelocity(toBt(w) * b.getAngularFactor());
    if (w != Vec3(0) && !isKinematic_) b.activate(true);
}

Vec3 Rigidbody::centerOfMass() const {
    if (ensureBuilt()) return state_->com;
    return comSet_ ? com_ : Vec3(0);
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    if (!isFinite(local)) return refuse(*this, "centre of mass that is not finite");
    com_ = local;
    comSet_ = true;
    if (state_) WorldState::current()->markDirty(state_);
}

void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    if (state_) WorldState::current()->markDirty(state_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (ensureBuilt()) return toVec(state_->body->getWorldTransform().getOrigin());
    return transform().position() + transform().rotation() * centerOfMass();
}

Vec3 Rigidbody::position() const {
    return ensureBuilt() ? WorldState::objectPosition(*state_) : transform().position();
}

Quat Rigidbody::rotation() const {
    return ensureBuilt() ? WorldState::objectRotation(*state_) : transform().rotation();
}

// --- forces ---------------------------------------------------------------------------

void Rigidbody::applyForceNow(const Vec3& force, const Vec3* at, ForceMode mode) {
    if (!isFinite(force) || (at && !isFinite(*at))) return refuse(*this, "force that is not finite");
    if (!ensureBuilt() || isKinematic_) return;  // kinematic bodies ignore forces
    btRigidBody& b = *state_->body;
    btVector3 f = toBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (at) {
        btVector3 rel = toBt(*at) - b.getWorldTransform().getOrigin();
        impulse ? b.applyImpulse(f, rel) : b.applyForce(f, rel);
    } else {
        impulse ? b.applyCentralImpulse(f) : b.applyCentralForce(f);
    }
    if (force != Vec3(0)) b.activate(true);
}

void Rigidbody::applyTorqueNow(const Vec3& torque, ForceMode mode) {
    if (!isFinite(torque)) return refuse(*this, "torque that is not finite");
    if (!ensureBuilt() || isKinematic_) return;
    btRigidBody& b = *state_->body;
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        // Mass-independent modes take the argument as an angular acceleration or change.
        case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    if (torque != Vec3(0)) b.activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) { applyForceNow(force, nullptr, mode); }
// The transform's rotation: it already holds a pose game code set since the last step.
void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) { applyForceNow(transform().rotation() * f, nullptr, mode); }
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) { applyTorqueNow(torque, mode); }
void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) { applyTorqueNow(transform().rotation() * t, mode); }
void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& p, ForceMode mode) { applyForceNow(force, &p, mode); }

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
    if (!isFinite(p) || !ensureBuilt()) return velocity();
    const btRigidBody& b = *state_->body;
    return toVec(b.getVelocityInLocalPoint(toBt(p) - b.getWorldTransform().getOrigin()));
}

Vec3 Rigidbody::GetRelativePointVelocity(const Vec3& local) const {
    return GetPointVelocity(transform().TransformPoint(local));
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (!isFinite(p)) return refuse(*this, "MovePosition to a point that is not finite");
    if (!state_) {
        transform().setPosition(p);
        return;
    }
    state_->movePosition = p;
    state_->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!isFinite(q)) return refuse(*this, "MoveRotation to a rotation that is not finite");
    if (!state_) {
        transform().setRotation(q);
        return;
    }
    state_->moveRotation = glm::normalize(q);
    state_->hasMoveRotation = true;
}

// --- sleep ------------------------------------------------------------------------------

void Rigidbody::Sleep() {
    if (!ensureBuilt() || isKinematic_) return;
    btRigidBody& b = *state_->body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (ensureBuilt() && !isKinematic_) state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return ensureBuilt() && !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
