#pragma once
// The game's interstitial and mini advert interface. No advert service is
// attached on this platform: every call returns at once, nothing is ever
// loaded, so callers take their "no advert" branch.
#include "engine/scene/Behaviour.h"

class AdmobController : public eng::Behaviour {
public:
    void loadInterstitial() {}
    void showInterstitial() {}
    bool isInterstitielLoaded() const { return false; }
    bool isAdMini() const { return false; }
    void showAd() {}
    void hideAd() {}
    void pauseAd() {}
    void resumeAd() {}
    void reloadAd() {}
    void killAd() {}
    void ReloadIntAdmob() {}
};
