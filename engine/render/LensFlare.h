#pragma once
// A glow at the object's position with ghosts along the line through the
// screen centre, drawn additively over the scene. With `directional`, the
// flare sits infinitely far along the object's backward axis (a sun flare
// on the sun's light object). Flares are not occluded by geometry.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class LensFlare final : public Behaviour {
public:
    ~LensFlare() override { EnabledList<LensFlare>::remove(this); }
    float brightness = 1.f;
    Color color{1.f, 0.9f, 0.7f, 1.f};
    float size = 0.25f;       // glow diameter as a fraction of the screen height at brightness 1
    bool directional = false;
    float fadeDistance = 0.f; // fades out past this distance (0: never)
    std::shared_ptr<Texture> texture;  // null: a soft round glow

    void OnEnable() override { EnabledList<LensFlare>::add(this); }
    void OnDisable() override { EnabledList<LensFlare>::remove(this); }
};

}  // namespace eng
