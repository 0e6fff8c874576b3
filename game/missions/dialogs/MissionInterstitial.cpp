#include "game/missions/dialogs/MissionInterstitial.h"

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "game/ads/AdmobController.h"
#include "game/core/Config.h"

namespace interstitial {

namespace {

constexpr const char* kCoverAsset = "LoadingAds";

void showWithCover(AdmobController& hooks) {
    hooks.showInterstitial();
    if (!eng::Assets::exists(kCoverAsset)) {
        eng::logLine("Dialogs: no asset \"LoadingAds\" to cover the advert");
        return;
    }
    if (auto cover = eng::Assets::LoadPrefab(kCoverAsset)) eng::Instantiate(*cover);
}

// Shows one if it is loaded (true), else asks for one and leaves the counter.
bool showDue(AdmobController& hooks, bool loaded) {
    if (!loaded) {
        hooks.loadInterstitial();
        return false;
    }
    showWithCover(hooks);
    return true;
}

}  // namespace

void ResultDialogClosed(AdmobController* hooks) {
    if (!hooks) return;
    const bool loaded = hooks->isInterstitielLoaded();
    int& counter = Config::nbMissionJouer;
    // A period of 0 would divide by zero; the counter itself is compared then.
    const int remainder = Config::PubHz != 0 ? counter % Config::PubHz : counter;
    if (remainder != 0) {
        if (!loaded) hooks->loadInterstitial();
        ++counter;
        return;
    }
    if (showDue(*hooks, loaded)) ++counter;
}

void RefuelDialogClosed(AdmobController* hooks) {
    if (!hooks) return;
    const bool loaded = hooks->isInterstitielLoaded();
    int& counter = Config::nbMissionRefuel;
    if (counter % 2 != 0) {
        if (!loaded) hooks->loadInterstitial();
        ++counter;
        return;
    }
    if (showDue(*hooks, loaded)) ++counter;
}

}  // namespace interstitial
