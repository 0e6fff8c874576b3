#include "content/scenes/GameScenes.h"
#include "content/scenes/CityPreparation.h"

#include "content/cars/CarAssets.h"
#include "content/freeflight/CityAssets.h"
#include "content/garage/GarageScene.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "content/gui/DrivingControls.h"
#include "content/hud/Hud.h"
#include "content/missions/MissionAssets.h"
#include "content/missions/OfferPanelBuilder.h"
#include "content/missions/PatrolBuilder.h"
#include "content/scenarios/ScenarioAssets.h"
#include "content/escort/EscortAssets.h"
#include "content/pursuit/PursuitAssets.h"
#include "content/menu/ConsentScene.h"
#include "content/menu/MenuScene.h"
#include "game/menu/Menu46.h"
#include "content/dialogs/Dialogs.h"
#include "content/trafficcars/TrafficCarAssets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Screen.h"
#include "game/core/Config.h"
#include "game/core/FlareOcclusion.h"
#include "engine/render/Camera.h"
#include "game/core/UIActive.h"
#include "game/traffic/TrafficManager.h"
#include "game/ui/CameraMove.h"
#include "game/ui/ControlSettings.h"
#include "content/gui/GuiAssets.h"
#include "content/provingground/ProvingGround.h"
#include "content/services/ServiceAssets.h"
#include "content/ads/AdvertAssets.h"
#include "engine/scene/Runtime.h"
#include "game/core/StartUp.h"
#include "game/missions/ManageMission.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"

namespace content {

namespace {
// Every scene starts with its start-up object, created first so that it runs
// before the scene's other behaviours read the global state.
StartUp* addStartUp(bool fromInGame, bool initCar) {
    auto* s = eng::GameObject::Create("StartUp")->AddComponent<StartUp>();
    s->FromInGame = fromInGame;
    s->initCAR = initCar;
    return s;
}

void buildConsent() {
    addStartUp(false, false);
    buildConsentScene();
}
void buildMenu() {
    addStartUp(false, false);
    // Play makes the city's layout on a worker; its scene is built once that is done.
    buildMenuScene()->prepareCity = [] {
        prepareCityInBackground();
        return cityPrepared();
    };
}
void buildGarage() {
    addStartUp(false, false);
    buildGarageScene();
}
void buildCamera() {
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<eng::Camera>();
    c->fieldOfView = 60.f;
    cam->AddComponent<eng::AudioListener>();
    cam->AddComponent<ControlSettings>();
    cam->AddComponent<CameraMove>();
}

void buildTraffic(const city::CityLayout& layout) {
    auto* traffic = eng::GameObject::Create("TrafficCarsContainer")->AddComponent<TrafficManager>();
    traffic->lanes = &layout.lanes;
    traffic->carAssets = trafficCarAssetPaths();
}

// The mission lifecycle, with the sound it plays when a call is accepted.
ManageMission* buildMissions() {
    eng::GameObject* missions = eng::GameObject::Create("Missions");
    auto* accept = missions->AddComponent<eng::AudioSource>();
    accept->clip = eng::synthAlarmBell();
    accept->playOnAwake = false;
    accept->spatialBlend = 0.f;
    auto* lifecycle = missions->AddComponent<ManageMission>();
    lifecycle->Ranks = rankPictures();
    lifecycle->NoFuelObj = noFuelNotice();
    return lifecycle;
}

void buildFreeFlight() {
    // Start-up creates the player's car, so the city must not move it yet.
    addStartUp(true, true);
    waitForPreparedCity();
    const city::CityLayout& layout = cityLayout();
    // The calls' mission assets are planned on the city, so they are named
    // here rather than at start-up, where they would make the city first.
    registerScenarioAssets();
    buildFreeFlightCity(layout);
    buildTraffic(layout);
    buildCamera();
    // The controls are sized by the virtual screen, which start-up only sets
    // when its Awake runs after this build; size it now on a first scene.
    if (!Config::isInitailzed) StartUp::ClassifyScreen(eng::Screen::width(), eng::Screen::height(), eng::Screen::dpi());
    buildDrivingControls();
    buildDashboard();  // under the controls: it hides with them
    content::buildDialogs();
    buildOfferPanel();
    buildStars(layout);  // before the lifecycle wakes and looks for them
    buildMissions();
    buildPatrol(layout);  // below "Missions": its map markers hang there
}
}  // namespace

void registerGameScenes(eng::Runtime& rt) {
    flares::installOcclusion();
    registerServiceAssets();
    registerAdvertAssets();
    registerGuiAssets();
    registerCarAssets();
    registerTrafficCarAssets();
    registerCityAssets();
    registerMissionAssets();
    registerHudAssets();
    registerPursuitAssets();
    registerEscortAssets();
    rt.registerScene("Consent", 0, buildConsent);
    rt.registerScene("Menu", 1, buildMenu);
    rt.registerScene("Garage", 2, buildGarage);
    rt.registerScene("FreeFlight", 3, buildFreeFlight);
    rt.registerSceneAlias("menu", "Menu");
    // The test track for the car and its controls.
    registerProvingGround(rt, 4);
}

}  // namespace content
