#include "content/menu/MenuScene.h"

#include "content/menu/MenuPictures.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/MenuShowroom.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/PublisherConnection.h"
#include "content/menu/ScreenCamera.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "game/garage/FpsReadout.h"
#include "game/core/Rotators.h"
#include "game/menu/Menu46.h"
#include "game/menu/MenuRest.h"
#include "game/menu/PoseAnimation.h"
#include "game/menu/OpenAd.h"

namespace content {
namespace {
constexpr int kMenuCanvasOrder = 1000;
}  // namespace

Menu46* buildMenuScene() {
    using eng::GameObject;
    using namespace menuui;
    using namespace menuscreens;
    connectPublisherBridge();
    menupictures::registerMenuPictures();
    buildScreenCamera();

    GameObject* control = eng::GameObject::Create("Menu");
    auto* music = control->AddComponent<eng::AudioSource>();
    music->clip = eng::synthMenuMusicLoop();
    music->loop = true;
    music->playOnAwake = false;  // the menu starts it where the other scene left it
    music->volume = 0.6f;
    auto* menu = control->AddComponent<Menu46>();
    eng::GameObject::Create("OpenAd")->AddComponent<OpenAd>();

    // Above every canvas of the city, which exist (and would draw and take
    // taps) while it is built behind the loading screen; the backdrop covers them.
    GameObject* root = canvas("MenuCanvas", kMenuCanvasOrder)->gameObject();
    auto* backdrop = filler(root, "Background")->gameObject()->AddComponent<eng::ui::Image>();
    menu->background = backdrop;
    menu->background1 = menupictures::sprite(menupictures::kBackdropCity);
    menu->background2 = menupictures::sprite(menupictures::kBackdropPlain);
    backdrop->sprite = menu->background1;

    GameObject* set = buildMenuShowroom(root);
    menu->my3DModel = set;
    // Nobody touching the menu for a while: the set stops and the loop stops drawing.
    auto* rest = control->AddComponent<MenuRest>();
    rest->menu = menu;
    rest->set = set;
    for (eng::Behaviour* b : set->GetComponentsInChildren<rotate>(true)) rest->movers.emplace_back(b);
    if (auto* figure = set->GetComponentInChildren<PoseAnimation>(true)) {
        rest->movers.emplace_back(figure);
        rest->figure = figure;
    }
    menu->uiMenu = buildMainScreen(root, menu);
    menu->uiOption = buildOptionScreen(root, menu);
    menu->uiAbout = buildAboutScreen(root, menu);
    menu->uiStoryMode = buildStoryModeScreen(root, menu);
    menu->uiAds = buildAdsScreen(root);
    menu->uiLoading = buildLoadingScreen(root, menu);
    buildQuitQuestion(root, menu);

    eng::ui::Text* fps = label(root, "FPS", "", 14, {{1, 0}, {-8, 6}, {120, 18}, {1, 0}}, eng::TextAnchor::LowerRight);
    fps->gameObject()->AddComponent<FpsReadout>()->label = fps;
    menu->FPS = fps->gameObject();

    // Nothing shows until the controller picks a screen on its first frame.
    for (const auto* screen : {&menu->uiMenu, &menu->uiOption, &menu->uiAbout, &menu->uiStoryMode, &menu->uiAds, &menu->uiLoading})
        (*screen)->SetActive(false);
    return menu;
}

}  // namespace content
