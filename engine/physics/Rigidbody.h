#pragma once
// A simulated body. Colliders on its object and on children without a body
// of their own form its shape. Settings may be changed at any time; values
// that are not finite are refused with a log line.
//
// Drag follows the engine rule v *= 1 / (1 + dt * drag) per step (the same
// for angular drag), so drag 5 halves a speed in about 0.14 s, drag 0.05
// barely touches it.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Behaviour.h"

namespace eng {

namespace detail {
struct BodyState;
class WorldState;
class ContactTracker;
class WheelSolver;
}  // namespace detail

enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class CollisionDetectionMode { Discrete, Continuous };

// None: the transform shows each physics step's pose. Interpolate: between
// the frame's updates and its end (LateUpdate, render, GUI) the transform
// shows the body between its last two steps, so motion is even when frames
// and steps do not line up; fixed steps and Update see the true pose. A
// transform moved by game code is a teleport and shows at once.
enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);  // > 0
    float drag() const { return drag_; }
    void setDrag(float drag);  // >= 0
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);  // >= 0
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    // Kinematic bodies follow their transform (or MovePosition/MoveRotation)
    // and push dynamic ones. Switching keeps the current velocity.
    void setKinematic(bool on);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned freezeFlags);  // world axes
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radPerSecond);  // default 7
    CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s, world space
    void setAngularVelocity(const Vec3& w);

    // Centre of mass in the object's local frame (rotation only, metres).
    // Until set it is the volume-weighted centre of the colliders.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    Vec3 position() const;  // the body's object pose as the physics sees it
    Quat rotation() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;

    // Kinematic bodies: where to be after the next step, moving there with a velocity.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldState;
    friend class detail::ContactTracker;
    friend class detail::WheelSolver;
    bool ensureBuilt() const;  // true when a live physics body exists
    void applyForceNow(const Vec3& force, const Vec3* worldPoint, ForceMode mode);
    void applyTorqueNow(const Vec3& torque, ForceMode mode);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    unsigned constraints_ = kFreezeNone;
    CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    bool comSet_ = false;
    Vec3 com_{0};
    // Values written before the body joins a world.
    Vec3 pendingVelocity_{0};
    Vec3 pendingAngularVelocity_{0};
    detail::BodyState* state_ = nullptr;
    detail::BodyState* parked_ = nullptr;  // the state kept while switched off, for the next enable
};

}  // namespace eng
