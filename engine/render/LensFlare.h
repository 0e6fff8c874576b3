#pragma once
// A glow at the object's position with ghosts along the line through the
// screen centre, drawn additively over the scene. With `directional`, the
// flare sits infinitely far along the object's backward axis (a sun flare
// on the sun's light object). The renderer cannot see what stands in the
// way; game code that can (a physics ray cast) sets `occlusionTest`, and a
// blocked flare fades out over `fadeSeconds` and back in once clear.
#include <functional>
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
    float fadeSeconds = 0.15f;
    // Ghost rings along the line through the screen centre: right for a sun
    // seen through a lens, wrong for a lamp close to the camera, where they
    // hang in the air as a column above it.
    bool ghosts = true;

    // True when something blocks the line from the eye to `flare` (at `at`).
    static inline std::function<bool(const Vec3& eye, const Vec3& at, const LensFlare& flare)> occlusionTest;
    // 0 hidden .. 1 in full view; moved by the renderer each frame it is drawn.
    float visibility = 1.f;

    void OnEnable() override { EnabledList<LensFlare>::add(this); }
    void OnDisable() override { EnabledList<LensFlare>::remove(this); }
};

}  // namespace eng
