#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float radius() const { return radius_; }
    void setRadius(float r);  // scaled by the largest axis of the object's scale

private:
    float radius_ = 0.5f;
};

}  // namespace eng
