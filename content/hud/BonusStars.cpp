// The city's bonus stars: one glowing, slowly turning gold star per place,
// each with a trigger volume the player's car drives through.
#include <string>

#include "content/city/CityLayout.h"
#include "content/hud/Hud.h"
#include "content/hud/StarMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Billboard.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/Rotators.h"
#include "game/missions/rank/StarsMain.h"
#include "game/missions/rank/StarsOne.h"

namespace content {

namespace {

// Triggers stay out of the ground probes and the camera's rays, which skip this layer.
constexpr int kStarLayer = eng::Physics::kIgnoreRaycastLayer;
constexpr float kPickupRadius = 2.6f;  // a car driving through the place collects it
constexpr float kSpinDegreesPerSecond = 50.f;

std::shared_ptr<eng::Material> starMaterial() {
    auto m = eng::Material::create("BonusStarGold");
    m->color = {1.f, 0.78f, 0.22f, 1};
    m->emission = {0.62f, 0.42f, 0.06f, 1};  // reads as lit even in a shadowed park
    m->specular = 0.9f;
    return m;
}

void buildStar(eng::GameObject* root, const city::BonusStarPlace& place, const std::shared_ptr<eng::Mesh>& mesh,
               const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* star = eng::GameObject::Create("Star " + std::to_string(place.id), root);
    star->layer = kStarLayer;
    star->transform().setPosition(place.position);
    auto* volume = star->AddComponent<eng::SphereCollider>();
    volume->setRadius(kPickupRadius);
    volume->setTrigger(true);
    star->AddComponent<StarsOne>()->ID = place.id;

    // The spin lives on a child, so the trigger itself never moves.
    eng::GameObject* model = eng::GameObject::Create("Model", star);
    model->AddComponent<eng::MeshRenderer>(mesh, material);
    model->AddComponent<rotate>()->axis = {0, kSpinDegreesPerSecond, 0};

    eng::GameObject* halo = eng::GameObject::Create("Halo", star);
    auto* glow = halo->AddComponent<eng::Billboard>();
    glow->color = {1.f, 0.78f, 0.3f, 0.55f};
    glow->size = {4.4f, 4.4f};
    glow->renderMode = eng::RenderMode::Additive;

    eng::GameObject* sparkle = eng::GameObject::Create("Sparkles", star);
    sparkle->transform().setLocalEulerAngles({-90, 0, 0});  // emit upwards
    auto* sparks = sparkle->AddComponent<eng::ParticleSystem>();
    sparks->simulationSpace = eng::SimulationSpace::Local;
    sparks->emissionRate = 5.f;
    sparks->startSpeed = 0.9f;
    sparks->startLifetime = 1.6f;
    sparks->startSize = 0.22f;
    sparks->endSizeFactor = 0.4f;
    sparks->coneAngle = 35.f;
    sparks->shapeRadius = 0.6f;
    sparks->startColor = {1.f, 0.9f, 0.5f, 0.9f};
    sparks->maxParticles = 20;
    sparks->setSeed(0x5EED0000ull + std::uint64_t(place.id));
}

}  // namespace

void buildStars(const city::CityLayout& city) {
    registerHudAssets();
    eng::Runtime::Batch batch;  // the stars' parent collects them once all exist
    eng::GameObject* root = eng::GameObject::Create("MainStars");
    auto* stars = root->AddComponent<StarsMain>();
    stars->balloonExplode = eng::Assets::LoadPrefab(kStarBurstAsset);
    stars->FindBonusUi = eng::Assets::LoadPrefab(kFindBonusAsset);
    const auto mesh = starMesh();
    const auto material = starMaterial();
    for (const city::BonusStarPlace& place : city.places.bonusStars) buildStar(root, place, mesh, material);
}

}  // namespace content
