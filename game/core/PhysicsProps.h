#pragma once
// Behaviours of physical props: extra gravity, knock-over props, kinematic
// props woken by the player's car, and the boundary push.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

inline constexpr int kPlayerCarLayer = 8;

// Falls harder than the world's gravity.
class AddGravity : public eng::Behaviour {
public:
    void FixedUpdate() override;
};

// Becomes a loose body when the player's car (layer 8) or layer 11 drives into
// it, then disappears 5 s later.
class AddRigidbody : public eng::Behaviour {
public:
    float Masse = 100.f;
    void OnTriggerEnter(eng::Collider& other) override;
    // Sets the object loose now, as a car driving into it does; nothing once it has a body.
    void knockOver();
    static bool knocksOver(int layer) { return layer == kPlayerCarLayer || layer == 11; }
};

// A kinematic prop that the player's car sets free by hitting it.
class BeginKine : public eng::Behaviour {
public:
    void OnCollisionEnter(const eng::Collision& collision) override;
};

// Pushes the player's car back while it stays in this volume.
class RepousseLimite : public eng::Behaviour {
public:
    float force = 0.f;
    float X = 0.f;
    float Z = 0.f;
    void Awake() override;
    void OnTriggerStay(eng::Collider& other) override;
    void FixedUpdate() override;

private:
    eng::Ref<eng::Rigidbody> player_;
    int pendingPushes_ = 0;
};
