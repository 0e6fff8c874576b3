// The way out of the menu: the loading screen in front of the city, Go,
// home, and the garage.
#include "engine/scene/Runtime.h"
#include "game/ads/IAS_Manager.h"
#include "game/core/Config.h"
#include "game/menu/Menu46.h"

namespace {
void setShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* g = object.get()) g->SetActive(shown);
}
}  // namespace

void Menu46::stopMusicKeepingPosition() {
    musicWaiting_ = false;
    eng::AudioSource* m = music();
    if (!m) return;
    if (m->isPlaying()) Config::AudioTime = m->time();
    m->Stop();
}

void Menu46::onClickLoading() {
    IAS_Manager::RefreshBanners(0, 2, false, nullptr);
    SelectUi("Loading");
    showAdmobNow = true;
    StepLoading = kLoadingBusy;
    countWait2Sec = 0;
    StepLoadingLabel = 0;
    countLoadingLabel = 0;
    stopMusicKeepingPosition();
    setShown(BtGo, false);
    setShown(BtPleasewait, false);
    setShown(BtLoading, true);
    setShown(BtHome, true);
    cityLoadWaiting_ = true;
    startCityLoadWhenPrepared();
}

void Menu46::startCityLoadWhenPrepared() {
    if (!cityLoadWaiting_) return;
    // Data still missing after the minimum wait (frames faster than the clock,
    // or a very slow machine): the build goes ahead and waits for them itself,
    // so the loading screen never lasts longer for them.
    const bool prepared = !prepareCity || prepareCity();
    if (!prepared && countWait2Sec < kMinLoadingSeconds) return;
    cityLoadWaiting_ = false;
    loadingLevel = eng::SceneManager::LoadSceneAsync("FreeFlight");
    loadingLevel->allowSceneActivation = false;
}

void Menu46::onClickPlay() {
    // Go counts once, and only for a city that is built and waiting.
    if (StepLoading != kLoadingReady || !loadingLevel) return;
    loadingLevel->allowSceneActivation = true;
    loadingLevel.reset();
    StepLoading = kLoadingLaunching;
    hideAdmob();
    setShown(BtGo, false);
    setShown(BtHome, false);
    setShown(BtPleasewait, true);
}

void Menu46::onClickPlayAbort() {
    if (StepLoading == kLoadingLaunching) return;
    cityLoadWaiting_ = false;
    // Loading the menu drops the city being built in the background; letting
    // it activate first would only race the menu.
    loadingLevel.reset();
    hideAdmob();
    eng::SceneManager::LoadScene("Menu");
}

void Menu46::onClickGarage() {
    stopMusicKeepingPosition();
    SelectUi("None");
    eng::SceneManager::LoadScene("Garage");
}
