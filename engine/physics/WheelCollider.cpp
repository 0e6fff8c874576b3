#include "engine/physics/WheelCollider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"
#include "engine/scene/GameObject.h"

namespace eng {

using detail::WorldState;

// The state is made with the component, so switching it on later allocates nothing.
WheelCollider::WheelCollider() : parked_(new detail::WheelState) {}

WheelCollider::~WheelCollider() {
    if (state_)
        if (WorldState* w = WorldState::current()) w->removeWheel(this);
    delete parked_;
}

void WheelCollider::OnEnable() {
    if (WorldState* w = WorldState::current()) w->addWheel(this);
}

void WheelCollider::OnDisable() {
    if (state_)
        if (WorldState* w = WorldState::current()) w->removeWheel(this);
}

float WheelCollider::angularVelocity() const { return state_ ? state_->omega : 0.f; }
float WheelCollider::rpm() const { return angularVelocity() * 60.f / 6.2831853f; }
bool WheelCollider::isGrounded() const { return state_ && state_->grounded; }
float WheelCollider::suspensionCompression() const { return state_ && state_->grounded ? state_->compression01 : 0.f; }
float WheelCollider::sprungMass() const { return state_ ? state_->sprungMass : 0.f; }

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (state_ && state_->body) return state_->body->owner;
    return gameObject()->GetComponentInParent<Rigidbody>();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!isGrounded()) {
        hit = WheelHit{};
        return false;
    }
    hit = state_->hit;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    const float extension = state_ ? state_->extension : suspensionDistance;
    position = t.TransformPoint(center) - t.up() * extension;
    const float spin = state_ ? state_->spin : 0.f;
    rotation = t.rotation() * glm::angleAxis(steerAngle * kDeg2Rad, vec::up) * glm::angleAxis(spin, vec::right);
}

}  // namespace eng
