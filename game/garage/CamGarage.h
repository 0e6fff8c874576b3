#pragma once
// The garage, on its camera: the ten cars on the stage one at a time with a
// shrink-and-grow swap, their ratings and locks, unlocking with coins, the
// selection of the car driven in the city, the camera that orbits the car
// under the finger and glides between the car, tyre, smoke and paint views,
// fitting tyres and paint on the shown car, and the way back to the menu.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/garage/CarLock.h"

class AdmobController;
class CarInfo;
class PaintMenu;

class CamGarage : public eng::Behaviour {
public:
    static constexpr int kCarCount = 10;
    static constexpr float kPi = 3.14159265f;

    // --- the cars --------------------------------------------------------------
    std::vector<eng::Ref<eng::GameObject>> allCars;  // index = car number - 1; empty slots load from "carModel/Car<n>"
    int currentCar = 0;
    int carStep = 0;  // 0 idle, 1 swapping after previous, 2 after next
    float carCountScale = 0;
    float Speed = 10;

    // --- the car panel -----------------------------------------------------------
    eng::Ref<eng::GameObject> gameobjectLock, gameobjectLockTime;
    eng::Ref<eng::GameObject> btPLAY, btUNLOCK;
    eng::Ref<eng::ui::Image> progressAcc, progressSpeed, progressHand;  // filled images, 0..100
    eng::Ref<eng::ui::Text> txtStarU, txtTimeUnlock, CoinsUI;
    std::vector<eng::Ref<eng::ui::Image>> allPoints;
    std::shared_ptr<eng::ui::Sprite> pointOn, pointOff;

    // --- the orbit camera ----------------------------------------------------------
    float DistanceDefault = 5.6f;
    int AngleDefault = 15;
    eng::Vec2 minAngle{-10, 15};
    eng::Vec3 Target{0, 0.5f, 0};
    eng::Vec3 rotateView{0, 45, 0};
    eng::Vec3 lastrotateView{0, 205, 0};
    float previousX = 0, previousY = 0;
    bool leftClick = false;
    float TOUCH_SCALE_FACTOR = 0.1f;
    float distance = 5.6f;
    eng::Vec3 normalCam{0};
    eng::Vec3 backwardUp{0, 0, -1};
    bool isRetourAngleNormal = true;
    int lastSens = 1;

    // --- the time lock ---------------------------------------------------------------
    double TimeFirstLaunch = 0, TimeNow = 0, TimeLeft = 0;
    bool CalculUnlockTime = false;
    float tmpCountSec = 0;

    // --- the views ---------------------------------------------------------------------
    eng::Ref<eng::GameObject> CustumView_Tire, CustumView_TireLook, CustumView_Smoke, CustumView_SmokeLook;
    eng::Ref<eng::GameObject> CanvasCAR, CanvasTIRE, CanvasSMOKE, CanvasPAINT, CanvasADS, CanvasMenu;
    int StepView = 0;  // 0 car, 1 tyres, 2 smoke, 4 paint
    float countViewMove = kPi;
    eng::Vec3 viewStartPos{0};
    eng::Quat viewStartRot{1, 0, 0, 0};
    float SpeedCamMove = 4;
    eng::Ref<eng::ui::Button> viewMoveCarBT, viewMoveTireBT, viewMoveSmokeBT, viewMovePaintBT;
    std::array<eng::Ref<eng::ParticleSystem>, 2> SmokeParticles;
    float accRotateTire = 0, speedRotateTire = 0;

    // --- sounds and partners ------------------------------------------------------------
    eng::Ref<eng::AudioSource> audioClic, audioViewMove, audioSkidmark, audioIAP;
    eng::Ref<PaintMenu> myPainter;
    eng::Ref<eng::GameObject> FPS;
    eng::Ref<AdmobController> admobController;

    CamGarage();

    // Buttons.
    void PreviousCar();
    void NextCar();
    void clickUnlockCar();
    void clickBack(int forceDirectPlay);
    void CustumCarBT() { SelectCustumView(0); }
    void CustumTireBT() { SelectCustumView(1); }
    void CustumSmokeBT() { SelectCustumView(2); }
    void CustumPaintBT() { SelectCustumView(4); }
    void OnClickRate();
    void clickUpdateGame();
    void ShowADSCanvas();

    // For the tyre, smoke and paint panels.
    void ChangeTire(int tire);
    void ChangeSmokeColor(const eng::Color& color);
    void RefreshCoinUI();
    void SelectCustumView(int step);
    // The CarInfo of the shown car, or null.
    CarInfo* shownCarInfo() const;
    eng::GameObject* shownCar() const;
    void playClick();

    // Inner operations.
    void updateCarInfo();
    void SetMainTexture();
    void RotateView(float x, float y);
    void CustumViewDisableBT(bool yes);
    void ActiveSmokeColor(bool yes);
    void delayLockTrue();
    void delayLockTimeTrue();
    void LoadAndDisplayInt();
    void HideADSCanvas();

    // What updateCarInfo decided for the shown car.
    const garage::CarLock& shownLock() const { return lock_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    eng::GameObject* loadCar(int index);
    eng::Routine loadRemainingCars();
    void updateSwap(float dt);
    void updateCountdown(float dt);
    void updateTireSpin(float dt);
    void updateDrag();
    void updateCameraGlide(float dt);
    void setDot(int index, bool on);
    void setBars(const CarInfo& info);
    void recomputeOrbit();
    eng::Vec3 orbitPosition() const;
    static void show(const eng::Ref<eng::GameObject>& g, bool on);

    garage::CarLock lock_;
    eng::Vec3 homePosition_{0};
    eng::Quat homeRotation_{1, 0, 0, 0};
    bool tyreAssetMissingLogged_ = false;
};
