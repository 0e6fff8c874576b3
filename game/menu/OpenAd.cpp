/*
 * Picks one publisher advert by the name of the scene the object lives in, banner for Menu and
 * native for Garage; any other name, or no scene, asks for nothing.
 */
#include "game/menu/OpenAd.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Config.h"
#include "game/menu/Publisher.h"

void OpenAd::Awake() { directStartAtCreation_ = Config::DirectStartGame; }

void OpenAd::Start() {
    const eng::Scene* scene = gameObject()->scene();
    const std::string name = scene ? scene->name() : std::string();
    if (name == "Menu") {
        if (!directStartAtCreation_) Publisher::ShowBannerAd();
    } else if (name == "Garage") {
        if (!Publisher::IsRegionBlocked()) {
            eng::logLine("广告-> openad");
            Publisher::ShowNativeAd();
        }
    }
}
