#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);  // full extents in local units; negative sizes are taken as positive

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
