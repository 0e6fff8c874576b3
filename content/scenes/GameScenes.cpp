#include "content/scenes/GameScenes.h"

#include "content/cars/CarAssets.h"
#include "content/gui/GuiAssets.h"
#include "content/provingground/ProvingGround.h"
#include "content/services/ServiceAssets.h"
#include "engine/scene/Runtime.h"
#include "game/core/StartUp.h"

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

void buildConsent() { addStartUp(false, false); }
void buildMenu() { addStartUp(false, false); }
void buildGarage() { addStartUp(false, false); }
void buildFreeFlight() {
    addStartUp(true, true);
    eng::GameObject::Create("CityCenter");
}
}  // namespace

void registerGameScenes(eng::Runtime& rt) {
    registerServiceAssets();
    registerGuiAssets();
    registerCarAssets();
    rt.registerScene("Consent", 0, buildConsent);
    rt.registerScene("Menu", 1, buildMenu);
    rt.registerScene("Garage", 2, buildGarage);
    rt.registerScene("FreeFlight", 3, buildFreeFlight);
    rt.registerSceneAlias("menu", "Menu");
    // The test track for the car and its controls.
    registerProvingGround(rt, 4);
}

}  // namespace content
