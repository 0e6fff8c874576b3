#pragma once
// Small builders the proving ground's parts share.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {
class GameObject;
}

namespace content::proving {

std::shared_ptr<eng::Material> flatMaterial(const char* name, const eng::Color& c);
std::shared_ptr<eng::Material> waterMaterial();
// A visible, solid box on `layer`; euler in degrees.
eng::GameObject* solidBox(const char* name, eng::GameObject* parent, const eng::Vec3& centre, const eng::Vec3& size,
                          std::shared_ptr<eng::Material> mat, int layer, const eng::Vec3& euler = eng::vec::zero);
// A solid slab whose top runs straight from `from` to `to` (both on its centre line), `width` across.
eng::GameObject* slope(const char* name, eng::GameObject* parent, const eng::Vec3& from, const eng::Vec3& to, float width,
                       std::shared_ptr<eng::Material> mat, int layer);
// A trigger volume (no renderer).
eng::GameObject* volume(const char* name, eng::GameObject* parent, const eng::Vec3& centre, const eng::Vec3& size);
// A horizontal water surface quad.
eng::GameObject* waterSurface(const char* name, eng::GameObject* parent, const eng::Vec3& centre, float sizeX, float sizeZ);

eng::GameObject* buildWater();
eng::GameObject* buildTrack();

}  // namespace content::proving
