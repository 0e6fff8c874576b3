#include "engine/render/Light.h"

#include "engine/scene/GameObject.h"

namespace eng {

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::sun() {
    const auto& all = EnabledList<Light>::all();
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
