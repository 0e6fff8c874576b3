#include "content/freeflight/CityAtmosphere.h"

#include "content/freeflight/FogFollowsFarPlane.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/core/Fps.h"
#include "game/core/ManageObject.h"
#include "game/core/ManageQuality.h"

namespace content {

void buildCityAtmosphere() {
    eng::RenderSettings& rs = eng::RenderSettings::current();
    rs = eng::RenderSettings{};
    rs.ambientLight = {0.5f, 0.53f, 0.58f, 1.f};
    rs.ambientGround = {0.3f, 0.28f, 0.24f, 1.f};
    rs.fog = true;
    rs.fogMode = eng::FogMode::Linear;
    rs.fogColor = {0.74f, 0.8f, 0.87f, 1.f};
    rs.fogStartDistance = 280.f;  // until the quality manager sets the far plane
    rs.fogEndDistance = 790.f;
    rs.sky.top = {0.26f, 0.47f, 0.8f, 1.f};
    rs.sky.horizon = rs.fogColor;
    rs.sky.ground = rs.fogColor;  // below the horizon past the far plane: haze, not a dark band

    auto* sun = eng::GameObject::Create("Directional Light");
    sun->transform().setEulerAngles({48.f, -35.f, 0.f});
    sun->AddComponent<eng::Light>()->intensity = 1.05f;

    auto* sky = eng::GameObject::Create("SkyboxCube");  // the sky itself is drawn by the camera; this scales with the far plane

    auto* fps = eng::GameObject::Create("Fps");
    fps->AddComponent<ManageQuality>()->SkyboxCube = sky;
    fps->AddComponent<Fps>();
    fps->AddComponent<FogFollowsFarPlane>();
    eng::GameObject::Create("ManageObject")->AddComponent<ManageObject>();
}

}  // namespace content
