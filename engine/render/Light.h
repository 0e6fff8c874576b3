#pragma once
// The sun: a directional light shining along its object's forward axis. The
// renderer lights with the first enabled one; with none, only ambient light
// and emission show.
#include "engine/core/Math.h"
#include "engine/render/EnabledList.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class Light final : public Behaviour {
public:
    ~Light() override { EnabledList<Light>::remove(this); }
    Color color{1.f, 0.96f, 0.88f, 1.f};
    float intensity = 1.f;

    Vec3 direction() const;  // unit vector the light travels along
    static Light* sun();     // the light the renderer uses, or null

    void OnEnable() override { EnabledList<Light>::add(this); }
    void OnDisable() override { EnabledList<Light>::remove(this); }
};

}  // namespace eng
