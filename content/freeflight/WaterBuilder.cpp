#include "content/freeflight/WaterBuilder.h"

#include <cmath>
#include <string>

#include "content/freeflight/MeshWriter.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/TextureAnimators.h"
#include "game/vehicle/WaterExcept.h"
#include "game/vehicle/WaterTop.h"

namespace content {

namespace {

// The surface in pieces along the river so the blended pass sorts and culls them.
constexpr float kSurfacePiece = 200.f;

void surface(const city::CityLayout& city, const CityMaterials& m, eng::GameObject* root) {
    const city::River& r = city.river;
    const float half = r.halfWidth + 3.f;  // reaches under the banks' first slope
    for (float x0 = -city.worldHalfSize; x0 < city.worldHalfSize - 1.f; x0 += kSurfacePiece) {
        auto mesh = eng::Mesh::create();
        MeshWriter w(*mesh);
        for (float x = x0; x < x0 + kSurfacePiece - 0.01f; x += 10.f) {
            const float z0 = r.centerZ(x), z1 = r.centerZ(x + 10.f), y = r.surfaceHeight;
            const eng::Vec2 uv[4] = {{x / 24.f, (z0 - half) / 24.f}, {(x + 10) / 24.f, (z1 - half) / 24.f},
                                     {(x + 10) / 24.f, (z1 + half) / 24.f}, {x / 24.f, (z0 + half) / 24.f}};
            w.quad({x, y, z0 - half}, {x + 10.f, y, z1 - half}, {x + 10.f, y, z1 + half}, {x, y, z0 + half}, eng::vec::up,
                   eng::Color::white(), uv);
        }
        mesh->markChanged();
        auto* go = eng::GameObject::Create("RiverSurface", root);
        go->layer = city::layerIndex(city::SceneryLayer::Ground);
        go->AddComponent<eng::MeshRenderer>(mesh, m.water);
        auto* anim = go->AddComponent<TextureAnimatorLac>();
        anim->Speed = {0.35f, 0.25f};
        anim->Amplitude = {0.12f, 0.08f};
    }
}

eng::GameObject* triggerBox(const char* name, eng::GameObject* parent, const city::OrientedBox& b) {
    auto* go = eng::GameObject::Create(name, parent);
    go->layer = kWaterVolumeLayer;
    go->transform().setPosition(b.center);
    go->transform().setEulerAngles({0, b.yawDegrees, 0});
    auto* c = go->AddComponent<eng::BoxCollider>();
    c->setSize(b.halfExtents * 2.f);
    c->setTrigger(true);
    return go;
}

void volume(const city::WaterVolume& v, int index, eng::GameObject* root) {
    auto* water = triggerBox(("Water " + std::to_string(index)).c_str(), root, v.box);
    // Every volume has its exception object, even with nothing dry inside it.
    auto* dry = eng::GameObject::Create("WaterExcept", water);
    dry->layer = kWaterVolumeLayer;
    dry->transform().setPosition(v.exceptions.empty() ? v.box.center : v.exceptions.front().center);
    const float yaw = v.exceptions.empty() ? v.box.yawDegrees : v.exceptions.front().yawDegrees;
    dry->transform().setEulerAngles({0, yaw, 0});
    for (const city::OrientedBox& e : v.exceptions) {
        // One object holds every pocket so one WaterExcept counts them all.
        if (std::abs(e.yawDegrees - yaw) > 0.5f) eng::logLine("city: a dry pocket turned unlike the first in its water volume is laid straight");
        auto* c = dry->AddComponent<eng::BoxCollider>();
        c->setTrigger(true);
        c->setSize(e.halfExtents * 2.f);
        c->setCenter(glm::inverse(dry->transform().rotation()) * (e.center - dry->transform().position()));
    }
    dry->AddComponent<WaterExcept>();
    water->AddComponent<WaterTop>();
}

}  // namespace

eng::GameObject* buildWater(const city::CityLayout& city, const CityMaterials& m) {
    auto* root = eng::GameObject::Create("River");
    surface(city, m, root);
    for (std::size_t i = 0; i < city.river.volumes.size(); ++i) volume(city.river.volumes[i], int(i), root);
    return root;
}

}  // namespace content
