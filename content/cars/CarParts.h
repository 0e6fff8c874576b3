#pragma once
// Pieces both car builders share: materials, small parts, the body with its
// trim and lamps, the light bar's housing, the interior and the wheel size.
#include <memory>

#include "content/cars/CarDesigns.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace content::carparts {

inline constexpr int kCarLayer = 8;
// Tyre models are built at this size; a wheel's holder scales them to the car's wheels.
inline constexpr float kTyreRadius = 0.34f, kTyreWidth = 0.24f;

std::shared_ptr<eng::Material> material(const char* name, const eng::Color& c);
std::shared_ptr<eng::Material> glow(const char* name, const eng::Color& c);

eng::GameObject* child(const char* name, eng::GameObject* parent, const eng::Vec3& at);
eng::GameObject* part(const char* name, eng::GameObject* parent, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat,
                      const eng::Vec3& at, const eng::Vec3& euler = eng::vec::zero);

struct Body {
    eng::MeshRenderer* renderer = nullptr;
    std::shared_ptr<eng::Material> paint;  // its main texture is the factory livery
};
// The painted body with glass, bumpers, grille, lamps, mirrors and pillars.
Body buildBody(eng::GameObject* car, const CarDesign& d);
// Seats, dashboard and steering wheel behind the tinted glass.
eng::GameObject* buildInterior(eng::GameObject* car, const CarDesign& d);
// The light bar's housing and its red and blue lenses; returns the bar.
eng::GameObject* buildLightBarHousing(eng::GameObject* car, const CarDesign& d);
// Local scale of a wheel holder that fits the shared tyre models to this car's wheels.
eng::Vec3 wheelScale(const CarDesign& d);

}  // namespace content::carparts
