#include "content/provingground/ProvingGround.h"

#include "content/cars/CarAssets.h"
#include "game/missions/ProvingGroundDirector.h"
#include "content/provingground/ProvingGroundLayout.h"
#include "content/provingground/SceneParts.h"
#include "content/provingground/TerrainGround.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/ui/CameraMove.h"

namespace content {

namespace {

void skyAndSun() {
    eng::RenderSettings& rs = eng::RenderSettings::current();
    rs = eng::RenderSettings{};
    rs.sky.top = {0.22f, 0.45f, 0.82f, 1};
    rs.sky.horizon = {0.76f, 0.85f, 0.94f, 1};
    rs.sky.ground = {0.4f, 0.42f, 0.36f, 1};
    rs.ambientLight = {0.5f, 0.55f, 0.62f, 1};
    rs.ambientGround = {0.3f, 0.28f, 0.24f, 1};
    rs.fog = true;
    rs.fogMode = eng::FogMode::Linear;
    rs.fogColor = rs.sky.horizon;
    rs.fogStartDistance = 120;
    rs.fogEndDistance = 520;
    eng::GameObject* sun = eng::GameObject::Create("Sun");
    sun->transform().setEulerAngles({42, -30, 0});
    sun->AddComponent<eng::Light>()->intensity = 1.05f;
}

void camera() {
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition(proving::kStart + eng::Vec3(0, 3, -9));
    cam->transform().LookAt(proving::kStart + eng::Vec3(0, 1, 0));
    auto* c = cam->AddComponent<eng::Camera>();
    c->fieldOfView = 60;
    c->farClipPlane = 900;
    cam->AddComponent<CameraMove>();
}

}  // namespace

void buildProvingGround() {
    skyAndSun();
    proving::buildTerrain();
    proving::buildWater();
    proving::buildTrack();
    if (auto car = eng::Assets::LoadPrefab("car/Car1")) {
        eng::GameObject* player = eng::Instantiate(*car, proving::kStart, eng::quatIdentity());
        if (player) player->name = "Player";
    }
    camera();
    // The driving controls, when the game's content provides them.
    if (eng::Assets::exists("MainGui"))
        if (auto gui = eng::Assets::LoadPrefab("MainGui")) eng::Instantiate(*gui);
    eng::GameObject::Create("ProvingGround")->AddComponent<ProvingGroundDirector>();
}

void registerProvingGround(eng::Runtime& runtime, int buildIndex) {
    registerCarAssets();
    runtime.registerScene(proving::kSceneName, buildIndex, buildProvingGround);
}

}  // namespace content
