#include "game/core/Fps.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/ManageQuality.h"
#include "game/core/Partner.h"
#include "game/core/ProfileKeys.h"
#include "game/missions/dialogs/ManageDialog.h"

namespace {
constexpr int kSlowSecondsBeforeOffer = 11;
}

void Fps::Awake() {
    myQuality = GetComponent<ManageQuality>();
    myDialogs = partner::Find<ManageDialog>("GuiManager", "Fps");
    lastTime = eng::Time::unscaledTime();
}

void Fps::Update() {
    const float now = eng::Time::unscaledTime();
    if (now - lastTime < 1.f) {
        ++currentFPS;
        return;
    }
    if (Config::checkLowFps && currentFPS < Config::constLowFps && Config::Step == Config::stepInGame && Config::Quality >= 0) {
        if (++countLowFps == kSlowSecondsBeforeOffer) {
            Config::checkLowFps = false;
            profile::Set(profile::checkLowFps, profile::Get(profile::checkLowFps) + 1);
            profile::Flush();
            showDialog(true);
        }
    }
    lastTime = now;
    nbFPS = currentFPS;
    currentFPS = 0;
}

void Fps::showDialog(bool open) {
    dialogOpen_ = open;
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->showPauseLowFps(open);
    if (auto* controls = Config::AllControl.get()) controls->SetActive(!open);
    if (open) {
        Config::Step = Config::stepPauseLowFps;
        eng::AudioListener::setPause(true);
        eng::Time::setTimeScale(0.f);
    } else {
        Config::Step = Config::stepInGameButNotReady;
        eng::AudioListener::setPause(Config::muteAll);
        eng::Time::setTimeScale(1.f);
    }
}

void Fps::onClick_FpsIncreasePerf() {
    // Lower for this run only: the saved level applies again next time.
    Config::Quality = -1;
    if (auto* q = myQuality.get()) q->SetQuality(0.f);
    showDialog(false);
}

void Fps::onClick_FpsNo() { showDialog(false); }
