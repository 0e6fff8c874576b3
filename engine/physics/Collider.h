#pragma once
// Base of the collider shapes. A collider belongs to the nearest Rigidbody
// on its object or above it; without one it is static geometry (moving its
// transform moves it, checked every step). Triggers report overlaps instead
// of colliding. The layer and tag are the object's.
//
// Colliders under a body are merged into its shape; contacts with the body
// are filtered by the body object's layer, queries by each collider's own.
// A layer change applies to contacts that start after it.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace eng {

class Rigidbody;
namespace detail {
struct ColliderState;
class WorldState;
class ContactTracker;
class WheelSolver;
}  // namespace detail

struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0;
};

class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Heightfield };

    ~Collider() override;

    Kind kind() const { return kind_; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& localCenter);
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m);

    Rigidbody* attachedRigidbody() const;
    int layer() const { return gameObject()->layer; }
    const std::string& tag() const { return gameObject()->tag; }
    bool CompareTag(std::string_view t) const { return gameObject()->CompareTag(t); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Kind kind);
    // Subclasses call this after a shape setting changed.
    void shapeChanged();
    // Logs and returns the fallback when v is not finite.
    static float finiteOr(float v, float fallback, const char* what);

private:
    friend class detail::WorldState;
    friend class detail::ContactTracker;
    friend class detail::WheelSolver;
    Kind kind_;
    bool isTrigger_ = false;
    Vec3 center_{0};
    PhysicMaterial material_{};
    detail::ColliderState* state_ = nullptr;
    detail::ColliderState* parked_ = nullptr;  // the state kept while switched off, for the next enable
};

}  // namespace eng
