#pragma once
// What a collision callback receives. Pointers are valid for the callback
// only (the colliders live at least until the end of the frame).
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // points from the other collider toward this one
    float separation = 0;  // negative when penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null for static geometry
    GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
    Transform* transform = nullptr;
    Collider* thisCollider = nullptr;
    // Other body's velocity minus this body's, taken before the step that
    // made the contact, so an impact reads at its full speed.
    Vec3 relativeVelocity{0};
    Vec3 impulse{0};  // total contact impulse on this collider in the step (N·s)
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
};

}  // namespace eng
