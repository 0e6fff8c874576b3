#include "game/core/ManageQuality.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "packages/traffic/TrafficSpawner.h"

void ManageQuality::Awake() {
    Config::refreshObjectQualityTime = refreshObjectQualityHZ;  // first tick on the first frame
    if (!mainCamera) mainCamera = eng::Camera::main();
    if (auto* c = eng::GameObject::Find("CityCenter")) cityCenter = c->transform().position();
}

void ManageQuality::Start() {
    if (Config::Quality == -1)
        SetQuality(0.f);
    else if (Config::Quality == 0)
        SetQuality(0.5f);
    else
        SetQuality(1.f);
}

int ManageQuality::cityTrafficCount() const {
    const int byLevel = int(std::lround(Utils::QualityToV3(FTSnbCarCity_C)));
    const std::string text = eng::Settings::get(kCityCarsSetting);
    if (text.empty()) return byLevel;
    int cars = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cars);
    if (error != std::errc() || end != text.data() + text.size() || cars < 0 || cars > kMaxCityCars) {
        eng::logLine(std::string("ManageQuality: ") + kCityCarsSetting + " = '" + text + "' is not a count from 0 to " +
                     std::to_string(kMaxCityCars) + ", using the quality level's " + std::to_string(byLevel));
        return byLevel;
    }
    return cars;
}

void ManageQuality::SetQuality(float i) {
    PixelError = Utils::QualityToV3(PixelError_C);
    BaseMapDistance = Utils::QualityToV3(BaseMapDistance_C);
    GrassDistance = Utils::QualityToV3(GrassDistance_C);
    CameraDistance = Utils::QualityToV3(CameraDistance_C);
    ObjectDistance = Utils::QualityToV3(ObjectDistance_C);
    TreeDistance = eng::lerp(TreeDistance_C.x, TreeDistance_C.y, i);
    TreeBillboard = eng::lerp(TreeBillboard_C.x, TreeBillboard_C.y, i);
    TreeFadeBillboard = eng::lerp(TreeFadeBillboard_C.x, TreeFadeBillboard_C.y, i);
    DetailDensity = GrassDistance > 0 ? 1.f : 0.f;
    Anisotropic = false;
    vertexLit = i == 0.f;

    // The player's detailed interior only at the top level.
    if (auto* player = eng::GameObject::Find("Player"))
        if (eng::Transform* interior = player->transform().Find("InteriorHD")) interior->gameObject()->SetActive(i > 0.5f);

    Config::ObjectDistance = ObjectDistance;
    if (!mainCamera) mainCamera = eng::Camera::main();
    if (auto* cam = mainCamera.get()) {
        cam->farClipPlane = CameraDistance;
        cam->vertexLit = vertexLit;
        CameraCullingSmall = Utils::QualityToV3(CameraCullingSmall_C);
        CameraCullingMedium = Utils::QualityToV3(CameraCullingMedium_C);
        CameraCullingLarge = Utils::QualityToV3(CameraCullingLarge_C);
        cam->layerCullDistances.fill(0.f);
        cam->layerCullDistances[13] = CameraCullingSmall;
        cam->layerCullDistances[14] = CameraCullingMedium;
        cam->layerCullDistances[15] = CameraCullingLarge;
        cam->layerCullSpherical = true;
    }
    if (auto* sky = SkyboxCube.get()) {
        const float e = 0.92f * CameraDistance / std::sqrt(2.f);
        sky->transform().setLocalScale({0.8f * e, e, e});
    }
    trafficCount_ = cityTrafficCount();
    detailedRange_ = Utils::QualityToV3(FTSdistImposter_C);
    if (myFTS) {
        myFTS->setCarCount(trafficCount_);
        myFTS->setNearRange(detailedRange_);
    }
}

void ManageQuality::Update() {
    Config::refreshObjectQualityTime += eng::Time::deltaTime();
    if (Config::refreshObjectQualityTime > refreshObjectQualityHZ) {
        Config::refreshObjectQuality = true;
        Config::refreshObjectQualityTime = 0.f;
        if (!player_) player_ = eng::GameObject::Find("Player");
        if (auto* p = player_.get()) {
            const float d = Utils::DistanceFast(p->transform().position(), cityCenter);
            if (d > citySize && isInCity) {
                trafficCount_ = int(std::lround(Utils::QualityToV3(FTSnbCarOffroad_C)));
                isInCity = false;
                if (myFTS) myFTS->setCarCount(trafficCount_);
            } else if (d <= citySize && !isInCity) {
                trafficCount_ = cityTrafficCount();
                isInCity = true;
                if (myFTS) myFTS->setCarCount(trafficCount_);
            }
        }
    } else if (Config::refreshObjectQuality) {
        Config::refreshObjectQuality = false;
    }
}
