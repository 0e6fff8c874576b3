#pragma once
// A soft dark patch on the ground under an object, turned with its heading:
// the cheap shadow of a vehicle. The ground is a flat height unless `probe` is
// set (game code points it at a physics ray cast); the patch fades as the
// object rises, and vanishes past maxHeight.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/EnabledList.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class BlobShadow final : public Behaviour {
public:
    ~BlobShadow() override { EnabledList<BlobShadow>::remove(this); }
    Vec2 size{2.f, 4.5f};       // width (x) and length (z) in metres
    float opacity = 0.6f;
    float maxHeight = 4.f;
    float groundHeight = 0.f;
    Vec3 offset{0, 0, 0};       // in the object's frame, before projection
    // Given a point above the ground, finds the ground point and normal below it.
    std::function<bool(const Vec3& from, Vec3& point, Vec3& normal)> probe;

    struct Placement { Vec3 point; Vec3 normal; float alpha; bool visible; };
    Placement place() const;

    void OnEnable() override { EnabledList<BlobShadow>::add(this); }
    void OnDisable() override { EnabledList<BlobShadow>::remove(this); }
};

}  // namespace eng
