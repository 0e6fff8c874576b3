#pragma once
// Turns the three-step quality setting into view distance, culling and
// traffic density, and raises the once-per-second tick on which every
// distance-culled object refreshes.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace traffic {
class TrafficSpawner;
}

class ManageQuality : public eng::Behaviour {
public:
    // One value per level (low, normal, high), or a (low, high) pair.
    eng::Vec3 PixelError_C{180, 170, 120};
    eng::Vec3 BaseMapDistance_C{400, 400, 500};
    eng::Vec2 TreeDistance_C{400, 900};
    eng::Vec2 TreeBillboard_C{15, 25};
    eng::Vec2 TreeFadeBillboard_C{10, 20};
    eng::Vec3 ObjectDistance_C{500, 500, 550};
    eng::Vec3 CameraDistance_C{500, 800, 1300};
    eng::Vec3 GrassDistance_C{0, 0, 150};
    eng::Vec3 CameraCullingSmall_C{120, 140, 180};
    eng::Vec3 CameraCullingMedium_C{250, 280, 380};
    eng::Vec3 CameraCullingLarge_C{450, 500, 600};
    eng::Vec3 FTSnbCarCity_C{8, 8, 8};
    // Setting that replaces the city's traffic count of every level (benchmarks,
    // fast machines): "--set traffic.city_cars=200" or in settings.ini.
    static constexpr const char* kCityCarsSetting = "traffic.city_cars";
    static constexpr int kMaxCityCars = 400;
    eng::Vec3 FTSnbCarOffroad_C{8, 8, 8};
    eng::Vec3 FTSdistImposter_C{20, 20, 30};

    eng::Ref<eng::GameObject> SkyboxCube;
    eng::Ref<eng::Camera> mainCamera;
    float refreshObjectQualityHZ = 1.f;
    traffic::TrafficSpawner* myFTS = nullptr;  // set by the city's traffic when it starts

    // The values in force for the current level.
    float PixelError = 0, BaseMapDistance = 0, TreeDistance = 0, TreeBillboard = 0, TreeFadeBillboard = 0;
    float ObjectDistance = 0, CameraDistance = 0, GrassDistance = 0;
    float CameraCullingSmall = 0, CameraCullingMedium = 0, CameraCullingLarge = 0;
    float DetailDensity = 0;
    bool Anisotropic = false;
    bool vertexLit = false;  // the cheapest lighting, at the lowest level

    eng::Vec3 cityCenter{0, 0, 0};
    bool isInCity = true;
    float citySize = 860.f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // i: 0 low, 0.5 normal, 1 high; Config::Quality must already hold the level.
    void SetQuality(float i);
    int currentTrafficCount() const { return trafficCount_; }
    float currentDetailedRange() const { return detailedRange_; }

private:
    int cityTrafficCount() const;
    eng::Ref<eng::GameObject> player_;
    int trafficCount_ = 0;
    float detailedRange_ = 0;
};
