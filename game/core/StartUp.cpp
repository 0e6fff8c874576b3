#include "game/core/StartUp.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/immediate/GuiStyle.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"
#include "game/core/CosSinFast.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Utils.h"


void StartUp::ClassifyScreen(int width, int height, float dpi) {
    // A surface that is not sized yet (headless, first frame) is treated as the
    // virtual screen itself rather than dividing by zero.
    if (width <= 0 || height <= 0) {
        width = 800;
        height = 480;
    }
    const float L = float(std::max(width, height));
    const float S = float(std::min(width, height));
    Config::screenDPI = dpi;
    Config::Tablette = Config::MiniTablette = Config::Mini = false;
    if (L >= 1280.f && dpi != 0.f) {
        const float inches = L / dpi;
        if (inches > 5.5f)
            Config::Tablette = true;
        else if (inches >= 4.0f)
            Config::MiniTablette = true;
    } else if (L <= 699.f) {
        Config::Mini = true;
    }
    if (Config::DEBUG)
        eng::logLine(std::string("Mini : ") + (Config::Mini ? "True" : "False") + " - Tablette : " +
                     (Config::Tablette ? "True" : "False") + " - MiniTablette : " + (Config::MiniTablette ? "True" : "False") +
                     " - DPI : " + std::to_string(dpi) + "(" + std::to_string(width) + ")");

    Config::HeightRealRatio = S / 480.f;
    // From the 800 x 480 screen every time: a resize classifies again.
    Config::FictifWidth = 800.f;
    Config::FictifHeight = 480.f;
    if (L / S > 1.82f)
        Config::FictifWidth = Config::FictifHeight * L / S;
    else
        Config::FictifHeight = Config::FictifWidth * S / L;
    Config::WidthRatio = L / Config::FictifWidth;
    Config::HeightRatio = S / Config::FictifHeight;
}

void StartUp::LoadProfile() {
    Config::COINS = profile::Get(profile::coins);
    Config::RANK = profile::Get(profile::rank);
    // Every writer keeps rank points in range; a hand-edited or damaged value
    // would index past the rank pictures.
    if (const int kept = std::clamp(Config::RANK, -1, kMaxRankPoints); kept != Config::RANK) {
        eng::logLine("Profile: rank points " + std::to_string(Config::RANK) + " out of range, using " + std::to_string(kept));
        Config::RANK = kept;
    }
    Config::CAR = profile::Get(profile::car);
    Config::COLORSMOKE = eng::Color(profile::Get(profile::smokeR), profile::Get(profile::smokeG), profile::Get(profile::smokeB), 1.f);
    Config::TIRE = profile::Get(profile::tire);
    Config::RENDERER = profile::Get(profile::renderer);
    Config::MaxSpeed = profile::Get(profile::maxSpeed);
    Config::DistanceKM = profile::Get(profile::distanceKm);
    Config::leftHand = profile::Get(profile::leftHand) != 0;
    Config::PadMode = profile::Get(profile::pad);
    // A level outside the three known ones would never be applied and leave
    // every distance-culled object hidden.
    Config::Quality = std::clamp(profile::Get(profile::quality), -1, 1);
    Config::muteAll = profile::Get(profile::muteAll) != 0;
    eng::AudioListener::setPause(Config::muteAll);
    Config::muteMusic = profile::Get(profile::muteMusic) != 0;
}

void StartUp::LoadPub() { Config::PubProvider = profile::Get(profile::pubProvider); }

void StartUp::EnsureServiceObjects() {
    for (const char* name : {"ClicButton", "GoogleAnalytics", "IASController", "Admob"}) {
        if (eng::GameObject::Find(name)) continue;
        auto prefab = eng::Assets::LoadPrefab(name);
        if (!prefab) continue;  // the missing asset was logged by the asset registry
        eng::GameObject* obj = eng::Instantiate(*prefab);
        if (!obj) continue;
        obj->name = name;
        if (std::string_view(name) == "Admob")
            if (auto* ads = obj->GetComponent<AdmobController>()) ads->loadInterstitial();
    }
}

void StartUp::SelectHandlingPreset() { Config::MODE_DRIFT = forceModeNormalDrift == 2 || Config::MODE_DRIFT; }

eng::GameObject* StartUp::CreatePlayerCar() {
    const eng::Vec3 p(profile::Get(profile::lastPosX), profile::Get(profile::lastPosY), profile::Get(profile::lastPosZ));
    std::string path = "car/Car" + std::to_string(Config::CAR);
    if (!eng::Assets::exists(path) && path != "car/Car1") {
        // A damaged or stale "car" value must not leave the city without a player.
        eng::logLine("No car asset " + path + "; using car/Car1");
        path = "car/Car1";
    }
    auto prefab = eng::Assets::LoadPrefab(path);
    if (!prefab) return nullptr;
    eng::GameObject* car = eng::Instantiate(*prefab, p, eng::quatIdentity());
    if (car) car->name = "Player";
    return car;
}

void StartUp::Awake() {
    if (!Config::isInitailzed) {
        ClassifyScreen(eng::Screen::width(), eng::Screen::height(), eng::Screen::dpi());
        LoadProfile();
        LoadPub();
        Config::guiskin = eng::Assets::exists("MainGui") ? eng::Assets::Load<eng::GUISkin>("MainGui") : nullptr;
        Config::AllControl = eng::GameObject::Find("AllControl");
        CosSinFast::InitTab();
        Config::isInitailzed = true;
    }
    EnsureServiceObjects();
    if (FromInGame) {
        SelectHandlingPreset();
        if (initCAR) CreatePlayerCar();
    }
    Config::checkLowFps = profile::Get(profile::checkLowFps) < 2;
}
