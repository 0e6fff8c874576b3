#include "game/core/FlareOcclusion.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LensFlare.h"
#include "engine/scene/GameObject.h"

namespace flares {

void installOcclusion() {
    eng::LensFlare::occlusionTest = [](const eng::Vec3& eye, const eng::Vec3& at, const eng::LensFlare& flare) {
        eng::RaycastHit hit;
        if (!eng::Physics::Linecast(eye, at, hit, eng::Physics::kDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore))
            return false;
        return !hit.transform || hit.transform->root() != flare.transform().root();
    };
}

}  // namespace flares
