/*
 * Finds the material that carries a car's paint by its index in the body renderer; a missing
 * renderer gives null without a log line.
 */
#include "game/garage/CarInfo.h"

#include "engine/core/Log.h"

std::shared_ptr<eng::Material> CarInfo::sharedBodyMaterial() const {
    const eng::MeshRenderer* r = BodyRenderer.get();
    if (!r) return nullptr;
    const auto& materials = r->sharedMaterials();
    if (matIndex < 0 || matIndex >= int(materials.size())) {
        eng::logLine("CarInfo: car " + ID + " has no body material " + std::to_string(matIndex));
        return nullptr;
    }
    return materials[std::size_t(matIndex)];
}

// The temporary shared pointer ends here, so the result is valid only while something else, such
// as the renderer, owns the material.
eng::Material* CarInfo::bodyMaterial() const { return sharedBodyMaterial().get(); }
