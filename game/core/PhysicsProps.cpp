#include "game/core/PhysicsProps.h"

#include "engine/scene/Runtime.h"

void AddGravity::FixedUpdate() {
    auto* rb = GetComponent<eng::Rigidbody>();
    if (rb && !rb->isKinematic()) rb->AddForce({0.f, -8.f, 0.f}, eng::ForceMode::Acceleration);
}

void AddRigidbody::OnTriggerEnter(eng::Collider& other) {
    if (knocksOver(other.layer())) knockOver();
}

void AddRigidbody::knockOver() {
    if (GetComponent<eng::Rigidbody>()) return;
    auto* rb = gameObject()->AddComponent<eng::Rigidbody>();
    rb->setMass(Masse);
    rb->setDrag(1.f);
    rb->setAngularDrag(2.f);
    rb->setConstraints(eng::kFreezeRotationY);
    eng::Destroy(gameObject(), 5.f);
}

void BeginKine::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer != kPlayerCarLayer) return;
    auto* rb = GetComponent<eng::Rigidbody>();
    if (rb && rb->isKinematic()) rb->setKinematic(false);
}

void RepousseLimite::Awake() {
    if (auto* p = eng::GameObject::Find("Player")) player_ = p->GetComponent<eng::Rigidbody>();
}

void RepousseLimite::OnTriggerStay(eng::Collider& other) {
    if (other.layer() == kPlayerCarLayer) ++pendingPushes_;
}

void RepousseLimite::FixedUpdate() {
    if (pendingPushes_ == 0) return;
    if (!player_)
        if (auto* p = eng::GameObject::Find("Player")) player_ = p->GetComponent<eng::Rigidbody>();
    if (auto* rb = player_.get())
        for (; pendingPushes_ > 0; --pendingPushes_) rb->AddForce(force * eng::Vec3(X, 0.f, Z), eng::ForceMode::Acceleration);
    pendingPushes_ = 0;
}
