#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldState.h"

namespace eng {

using detail::WorldState;

// The state is made with the component, so switching it on later allocates nothing.
Collider::Collider(Kind kind) : kind_(kind), parked_(new detail::ColliderState) {}

Collider::~Collider() {
    if (state_)
        if (WorldState* w = WorldState::current()) w->removeCollider(this, false);
    delete parked_;
}

void Collider::OnEnable() {
    if (WorldState* w = WorldState::current()) w->addCollider(this);
}

void Collider::OnDisable() {
    if (state_)
        if (WorldState* w = WorldState::current()) w->removeCollider(this, true);
}

void Collider::shapeChanged() {
    if (state_) WorldState::current()->markDirty(state_);
}

float Collider::finiteOr(float v, float fallback, const char* what) {
    if (std::isfinite(v)) return v;
    logLine(std::string("Collider: ") + what + " is not finite; " + std::to_string(fallback) + " used");
    return fallback;
}

void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setCenter(const Vec3& c) {
    if (!detail::isFinite(c)) {
        logLine("Collider: centre that is not finite refused on '" + gameObject()->name + "'");
        return;
    }
    center_ = c;
    shapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& m) {
    material_.friction = std::max(0.f, finiteOr(m.friction, 0.6f, "friction"));
    material_.bounciness = std::clamp(finiteOr(m.bounciness, 0.f, "bounciness"), 0.f, 1.f);
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (state_) return state_->attached ? state_->attached->owner : nullptr;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

}  // namespace eng
