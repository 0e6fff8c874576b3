#include "game/garage/CamGarage.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/ads/AdmobController.h"
#include "game/ads/IAS_Manager.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Utils.h"
#include "game/garage/GarageClock.h"
#include "game/garage/PaintMenu.h"

CamGarage::CamGarage() {
    registerInvocable("HideADSCanvas", &CamGarage::HideADSCanvas);
    registerInvocable("delayLockTrue", &CamGarage::delayLockTrue);
    registerInvocable("delayLockTimeTrue", &CamGarage::delayLockTimeTrue);
}

void CamGarage::show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

void CamGarage::playClick() {
    if (eng::AudioSource* s = audioClic.get()) s->Play();
}

// --- creation -----------------------------------------------------------------------------

void CamGarage::Awake() {
    show(FPS, Config::DEBUG);
    homePosition_ = transform().position();
    homeRotation_ = transform().rotation();
    show(CanvasCAR, true);
    show(CanvasTIRE, false);
    show(CanvasSMOKE, false);
    show(CanvasPAINT, false);
    show(CanvasADS, false);
    ActiveSmokeColor(false);
    if (eng::GameObject* click = partner::FindObject("ClicButton")) audioClic = click->GetComponent<eng::AudioSource>();

    // The time locks count from the first visit to the garage.
    const double now = garage::secondsSince2010();
    const garage::FirstVisit first = garage::firstVisitFrom(profile::Get(profile::secFirstLaunch), now);
    TimeFirstLaunch = first.seconds;
    if (first.store) {
        profile::Set(profile::secFirstLaunch, garage::formatSeconds(first.seconds));
        profile::Flush();
    }

    rotateView.y = 205;
    lastrotateView = rotateView;
    distance = DistanceDefault;
    backwardUp = glm::normalize(eng::Vec3(0, std::sin(float(AngleDefault) * kPi / 180.f), -1));
    normalCam = Target + backwardUp * distance;

    show(gameobjectLockTime, false);
    if (!myPainter)
        if (eng::GameObject* paint = partner::FindObject("PAINT")) myPainter = paint->GetComponent<PaintMenu>();
    if (PaintMenu* p = myPainter.get()) p->HidePainter();
    IAS_Manager::RefreshBanners(0, 2, false, nullptr);
}

eng::GameObject* CamGarage::loadCar(int index) {
    const std::string path = "carModel/Car" + std::to_string(index + 1);
    if (!eng::Assets::exists(path)) {
        eng::logLine("Garage: no car asset " + path);
        return nullptr;
    }
    auto prefab = eng::Assets::LoadPrefab(path);
    eng::GameObject* car = prefab ? eng::Instantiate(*prefab, eng::vec::zero, eng::quatIdentity()) : nullptr;
    if (car) allCars[std::size_t(index)] = car;
    return car;
}

void CamGarage::Start() {
    if (!Config::muteAll) eng::AudioListener::setPause(false);
    RefreshCoinUI();
    allCars.resize(kCarCount);
    // A saved number outside the list (a damaged or hand-edited profile) shows
    // car 1; nothing is written until a car is actually shown.
    currentCar = Config::CAR - 1;
    if (currentCar < 0 || currentCar >= kCarCount || !eng::Assets::exists("carModel/Car" + std::to_string(currentCar + 1))) {
        if (Config::CAR != 1) eng::logLine("Garage: saved car " + std::to_string(Config::CAR) + " does not exist; showing car 1");
        currentCar = 0;
    }
    if (!allCars[std::size_t(currentCar)]) loadCar(currentCar);
    setDot(currentCar, true);
    updateCarInfo();
    StartCoroutine(loadRemainingCars());
    if (eng::GameObject* ads = partner::FindObject("Admob"))
        if (auto* controller = ads->GetComponent<AdmobController>()) {
            admobController = controller;
            LoadAndDisplayInt();
        }
}

eng::Routine CamGarage::loadRemainingCars() {
    co_await eng::NextFrame{};
    for (int i = 0; i < kCarCount; ++i) {
        if (allCars[std::size_t(i)]) continue;
        if (eng::GameObject* car = loadCar(i)) car->SetActive(false);
    }
}

void CamGarage::OnEnable() {
    eng::AudioSource* music = GetComponent<eng::AudioSource>();
    if (!music) return;
    music->setTime(Config::AudioTime);
    if (!music->isPlaying() && !Config::muteMusic) music->Play();
}

void CamGarage::OnApplicationPause(bool paused) {
    if (!paused && Config::muteAll) eng::AudioListener::setPause(true);
}

void CamGarage::LoadAndDisplayInt() {
    const int hz = Config::PubHz;
    const int remainder = hz == 0 ? Config::nbMissionMenu : hz == -1 ? 0 : Config::nbMissionMenu % hz;
    if (remainder != 1) ++Config::nbMissionMenu;
}

// --- panels and the way out -------------------------------------------------------------------

void CamGarage::RefreshCoinUI() {
    if (eng::ui::Text* t = CoinsUI.get()) t->text = Utils::FormatSpaceNumber(static_cast<long long>(Config::COINS));
}

void CamGarage::clickBack(int forceDirectPlay) {
    if (StepView != 0) {
        SelectCustumView(0);
        return;
    }
    if (eng::AudioSource* music = GetComponent<eng::AudioSource>(); music && music->isPlaying()) {
        Config::AudioTime = music->time();
        music->Stop();
    }
    Config::DirectStartGame = forceDirectPlay == 1;
    eng::SceneManager::LoadScene("Menu");
}

void CamGarage::OnClickRate() {
    if (profile::Get(profile::alreadyRate) == 0) {
        profile::Set(profile::alreadyRate, 1);
        profile::Flush();
        RefreshCoinUI();
        if (eng::AudioSource* s = audioIAP.get()) s->Play();
        SelectCustumView(0);
    }
    eng::OpenURL("market://details?id=" + Config::BundleID);
}

void CamGarage::clickUpdateGame() {
    playClick();
    eng::OpenURL("market://details?id=" + Config::BundleID);
}

void CamGarage::ShowADSCanvas() {
    show(CanvasADS, true);
    show(CanvasCAR, false);
    show(CanvasMenu, false);
    Invoke("HideADSCanvas", 0.2f);
}

void CamGarage::HideADSCanvas() {
    show(CanvasADS, false);
    show(CanvasCAR, true);
    show(CanvasMenu, true);
}
