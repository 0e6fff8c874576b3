#include "content/demo/DemoScene.h"

#include "content/demo/DemoBehaviours.h"
#include "content/demo/DemoTextures.h"
#include "content/demo/DemoUi.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Runtime.h"

namespace eng {
namespace {

std::shared_ptr<Material> makeMaterial(const char* name, const Color& c, std::shared_ptr<Texture> tex = nullptr, Vec2 tiling = {1, 1}) {
    auto m = Material::create(name);
    m->color = c;
    m->mainTexture = std::move(tex);
    m->setTextureScale("_MainTex", tiling);
    return m;
}

GameObject* prop(const char* name, GameObject* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vec3& pos,
                 const Vec3& euler = vec::zero) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().setLocalPosition(pos);
    go->transform().setLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

void setUpSky() {
    RenderSettings& rs = RenderSettings::current();
    rs = RenderSettings{};
    rs.sky.top = {0.2f, 0.42f, 0.8f, 1};
    rs.sky.horizon = {0.74f, 0.84f, 0.94f, 1};
    rs.sky.ground = {0.4f, 0.42f, 0.38f, 1};
    rs.ambientLight = {0.46f, 0.52f, 0.6f, 1};
    rs.ambientGround = {0.28f, 0.26f, 0.22f, 1};
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogColor = rs.sky.horizon;
    rs.fogStartDistance = 60.f;
    rs.fogEndDistance = 320.f;
}

void buildCameraAndSun() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({-4.f, 5.5f, -17.f});
    cam->transform().LookAt({1.f, 1.5f, 8.f});
    Camera* c = cam->AddComponent<Camera>();
    c->fieldOfView = 55.f;
    c->farClipPlane = 600.f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles({38.f, -35.f, 0.f});
    Light* l = sun->AddComponent<Light>();
    l->intensity = 1.05f;
}

void buildGroundAndRoad() {
    prop("Ground", nullptr, MeshBuilder::plane(600, 600, 8), makeMaterial("Grass", Color::white(), demo::grassTexture(), {60, 60}), vec::zero);
    auto road = makeMaterial("Road", Color::white(), demo::asphaltTexture(), {1, 30});
    road->specular = 0.05f;
    prop("Road", nullptr, MeshBuilder::plane(9, 600, 1), road, {6.f, 0.02f, 0.f});
}

void buildBlock() {
    // Buildings share two materials, so the whole block batches into two draws.
    GameObject* block = GameObject::Create("Block");
    auto facade = makeMaterial("Facade", Color::white(), demo::facadeTexture(), {3, 5});
    auto roof = makeMaterial("Roof", {0.32f, 0.3f, 0.3f, 1});
    const struct { Vec3 pos; Vec3 size; } buildings[] = {
        {{20, 0, 10}, {10, 18, 10}}, {{20, 0, 24}, {10, 28, 12}}, {{21, 0, 40}, {12, 14, 14}},
        {{-14, 0, 30}, {12, 22, 12}}, {{-16, 0, 48}, {14, 34, 12}}, {{4, 0, 70}, {18, 26, 12}},
    };
    for (const auto& b : buildings) {
        prop("Building", block, MeshBuilder::box(b.size), facade, b.pos + Vec3(0, b.size.y * 0.5f, 0));
        prop("Roof", block, MeshBuilder::box({b.size.x + 0.4f, 0.6f, b.size.z + 0.4f}), roof, b.pos + Vec3(0, b.size.y + 0.3f, 0));
    }
    auto trunk = makeMaterial("Trunk", {0.42f, 0.3f, 0.2f, 1});
    auto crown = makeMaterial("Crown", {0.26f, 0.5f, 0.2f, 1});
    for (int i = 0; i < 6; ++i) {
        Vec3 p(-0.5f, 0, 14.f + float(i) * 9.f);
        prop("Trunk", block, MeshBuilder::cylinder(0.25f, 2.4f, 10), trunk, p + Vec3(0, 1.2f, 0));
        prop("Crown", block, MeshBuilder::sphere(1.4f, 14, 10), crown, p + Vec3(0, 3.3f, 0));
    }
    combineStatic(block);
}

void buildShowpieces() {
    auto cube = CubeMap::gradient(32, RenderSettings::current().sky.top, RenderSettings::current().sky.horizon, {0.25f, 0.27f, 0.22f, 1});
    auto chrome = makeMaterial("Chrome", {0.75f, 0.78f, 0.82f, 1});
    chrome->setCubeMap("_Cube", cube);
    chrome->reflectivity = 0.85f;
    chrome->specular = 0.9f;
    GameObject* ball = prop("Chrome Ball", nullptr, MeshBuilder::sphere(1.6f, 32, 20), chrome, {-0.5f, 1.7f, 5.f});
    auto* shadow = ball->AddComponent<BlobShadow>();
    shadow->size = {3.8f, 3.8f};
    shadow->opacity = 0.8f;

    auto gold = makeMaterial("Gold Ring", {1.f, 0.78f, 0.25f, 1});
    gold->setCubeMap("_Cube", cube);
    gold->reflectivity = 0.5f;
    gold->specular = 0.8f;
    GameObject* ring = prop("Ring", nullptr, MeshBuilder::torus(2.2f, 0.35f, 40, 14), gold, {8.f, 3.6f, 12.f}, {90.f, 0.f, 0.f});
    GameObject* ringPivot = GameObject::Create("Ring Pivot");
    ringPivot->transform().setPosition({8.f, 3.6f, 12.f});
    ring->transform().SetParent(&ringPivot->transform());
    ringPivot->AddComponent<demo::Spinner>()->degreesPerSecond = 35.f;

    auto crate = makeMaterial("Crate", {0.85f, 0.55f, 0.25f, 1});
    prop("Crate", nullptr, MeshBuilder::box({1.6f, 1.6f, 1.6f}), crate, {-3.f, 0.8f, -1.f}, {0, 25, 0});

    // A tall beacon with a pulsing flare on its top.
    auto post = makeMaterial("Post", {0.3f, 0.32f, 0.36f, 1});
    prop("Beacon Post", nullptr, MeshBuilder::cylinder(0.15f, 6.f, 12), post, {11.5f, 3.f, 6.f});
    auto lamp = makeMaterial("Lamp", {1, 1, 1, 1});
    lamp->lit = false;
    lamp->emission = {1.f, 0.85f, 0.5f, 1};
    GameObject* bulb = prop("Beacon Lamp", nullptr, MeshBuilder::sphere(0.35f, 12, 8), lamp, {11.5f, 6.2f, 6.f});
    auto* flare = bulb->AddComponent<LensFlare>();
    flare->color = {1.f, 0.8f, 0.45f, 1};
    flare->size = 0.5f;
    bulb->AddComponent<demo::FlarePulse>();
}

void buildSparks() {
    // Red sparks from a vent on the left of the view: the scene's particle emitter.
    GameObject* vent = GameObject::Create("Spark Vent");
    vent->transform().setPosition({-6.f, 0.3f, 2.f});
    vent->transform().setEulerAngles({-90.f, 0.f, 0.f});  // forward points up
    auto* ps = vent->AddComponent<ParticleSystem>();
    ps->emissionRate = 60.f;
    ps->startSpeed = 4.5f;
    ps->startLifetime = 1.4f;
    ps->startSize = 0.45f;
    ps->endSizeFactor = 0.4f;
    ps->coneAngle = 18.f;
    ps->gravityModifier = 0.35f;
    ps->startColor = {1.f, 0.08f, 0.05f, 1};
    ps->randomColor = true;
    ps->startColor2 = {0.85f, 0.f, 0.1f, 1};
    ps->renderMode = RenderMode::Transparent;
    auto base = makeMaterial("Vent", {0.22f, 0.22f, 0.24f, 1});
    prop("Vent Base", nullptr, MeshBuilder::cylinder(0.6f, 0.3f, 16), base, {-6.f, 0.15f, 2.f});
}

void buildScene() {
    setUpSky();
    buildCameraAndSun();
    buildGroundAndRoad();
    buildBlock();
    buildShowpieces();
    buildSparks();
    demo::buildDemoUi();
}

}  // namespace

void registerDemoScene(Runtime& runtime, int buildIndex) { runtime.registerScene(kDemoSceneName, buildIndex, buildScene); }

}  // namespace eng
