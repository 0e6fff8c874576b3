#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };
    CapsuleCollider() : Collider(Kind::Capsule) {}
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);  // end to end, caps included; never less than 2 * radius
    Axis direction() const { return direction_; }
    void setDirection(Axis a);

private:
    float radius_ = 0.5f;
    float height_ = 2;
    Axis direction_ = Y;
};

}  // namespace eng
