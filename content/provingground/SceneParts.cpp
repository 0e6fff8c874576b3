#include "content/provingground/SceneParts.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace content::proving {

std::shared_ptr<eng::Material> flatMaterial(const char* name, const eng::Color& c) {
    auto m = eng::Material::create(name);
    m->color = c;
    m->specular = 0.1f;
    m->reflectivity = 0;
    return m;
}

std::shared_ptr<eng::Material> waterMaterial() {
    auto m = flatMaterial("Water", {0.16f, 0.38f, 0.52f, 0.72f});
    m->renderMode = eng::RenderMode::Transparent;
    m->specular = 0.9f;
    m->reflectivity = 0.5f;
    m->doubleSided = true;
    return m;
}

eng::GameObject* solidBox(const char* name, eng::GameObject* parent, const eng::Vec3& centre, const eng::Vec3& size,
                          std::shared_ptr<eng::Material> mat, int layer, const eng::Vec3& euler) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->layer = layer;
    g->transform().setPosition(centre);
    g->transform().setEulerAngles(euler);
    g->AddComponent<eng::BoxCollider>()->setSize(size);
    g->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::box(size), std::move(mat));
    return g;
}

eng::GameObject* slope(const char* name, eng::GameObject* parent, const eng::Vec3& from, const eng::Vec3& to, float width,
                       std::shared_ptr<eng::Material> mat, int layer) {
    constexpr float kThickness = 0.6f;
    const eng::Vec3 along = to - from;
    const float length = glm::length(along);
    const eng::Vec3 dir = along / length;
    // Slab's local z runs along the slope, y is its top's normal.
    const eng::Vec3 side = glm::normalize(glm::cross(eng::vec::up, dir));
    const eng::Vec3 normal = glm::cross(dir, side);
    const eng::Vec3 centre = (from + to) * 0.5f - normal * (kThickness / 2);
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->layer = layer;
    g->transform().setPosition(centre);
    g->transform().setRotation(eng::lookRotation(dir, normal));
    const eng::Vec3 size{width, kThickness, length + 0.2f};
    g->AddComponent<eng::BoxCollider>()->setSize(size);
    g->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::box(size), std::move(mat));
    return g;
}

eng::GameObject* volume(const char* name, eng::GameObject* parent, const eng::Vec3& centre, const eng::Vec3& size) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->transform().setPosition(centre);
    auto* c = g->AddComponent<eng::BoxCollider>();
    c->setSize(size);
    c->setTrigger(true);
    return g;
}

eng::GameObject* waterSurface(const char* name, eng::GameObject* parent, const eng::Vec3& centre, float sizeX, float sizeZ) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->transform().setPosition(centre);
    g->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::plane(sizeX, sizeZ), waterMaterial());
    return g;
}

}  // namespace content::proving
