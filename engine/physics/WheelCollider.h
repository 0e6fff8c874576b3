#pragma once
// A physics wheel on a child of a Rigidbody object. Each step it casts a ray
// down its suspension (the object's -up), pushes the body with a spring and
// damper, spins under motor and brake torque, and grips the ground with
// slip-based tyre forces. It carries no Bullet shape of its own.
//
// Suspension: `center` is the wheel centre at full compression; the wheel
// hangs up to `suspensionDistance` below it. The spring carries the wheel's
// share of the body's weight (its sprung mass) at `targetPosition`
// (0 = fully extended, 1 = fully compressed), so a car rests there whatever
// the spring rate; spring and damper act on the offset from it.
//
// Slip: forwardSlip is the slip ratio (wheel surface speed minus ground
// speed, over the ground speed); sidewaysSlip is the slip angle in radians.
// Below a few m/s the tyre holds like static friction (up to its peak) so a
// braked car stands still, also on slopes.
//
// Fields are read every step; values that are not finite are logged once and
// taken as 0 (or the default for sizes).
#include "engine/core/Math.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class Collider;
class Rigidbody;
namespace detail {
struct WheelState;
class WorldState;
class ContactTracker;
class WheelSolver;
}  // namespace detail

struct JointSpring {
    float spring = 35000;      // N/m
    float damper = 4500;       // N·s/m
    float targetPosition = 0.5f;
};

struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};   // rolling direction on the ground, steer included
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;            // suspension force, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Behaviour {
public:
    WheelCollider();
    ~WheelCollider() override;

    float radius = 0.5f;
    float mass = 20;                  // kg, sets the spin inertia (0.5 m r²)
    float wheelDampingRate = 0.25f;   // N·m·s/rad on the free spin
    float suspensionDistance = 0.3f;  // m
    float forceAppPointDistance = 0;  // m above the wheel's bottom where forces act
    Vec3 center{0};
    JointSpring suspensionSpring{};
    WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque = 0;  // N·m, negative drives backwards
    float brakeTorque = 0;  // N·m, >= 0
    float steerAngle = 0;   // degrees about the wheel's up, positive turns right

    float rpm() const;
    float angularVelocity() const;  // rad/s about the axle
    bool isGrounded() const;
    bool GetGroundHit(WheelHit& hit) const;  // false when airborne
    // Where to draw the wheel model: suspension travel, steer and spin included.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    // 0 = fully extended (or airborne), 1 = fully compressed.
    float suspensionCompression() const;
    float sprungMass() const;
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldState;
    friend class detail::ContactTracker;
    friend class detail::WheelSolver;
    detail::WheelState* state_ = nullptr;
    detail::WheelState* parked_ = nullptr;  // the state kept while switched off, for the next enable
};

}  // namespace eng
