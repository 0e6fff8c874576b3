#include "game/core/Fps.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "game/core/Config.h"
#include "game/core/ManageQuality.h"

void Fps::Awake() {
    myQuality = GetComponent<ManageQuality>();
    if (!dialog) dialog = eng::GameObject::FindIncludingInactive("PauseLowFps");
    lastTime = eng::Time::unscaledTime();
}

void Fps::Update() {
    const float now = eng::Time::unscaledTime();
    if (now - lastTime < 1.f) {
        ++currentFPS;
        return;
    }
    if (Config::checkLowFps && currentFPS < Config::constLowFps && Config::Step == Config::stepInGame && Config::Quality >= 0) {
        if (++countLowFps == 11) {
            Config::checkLowFps = false;
            eng::Prefs::SetInt("checklowfps", eng::Prefs::GetInt("checklowfps", 0) + 1);
            eng::Prefs::Save();
            showDialog(true);
        }
    }
    lastTime = now;
    nbFPS = currentFPS;
    currentFPS = 0;
}

void Fps::showDialog(bool open) {
    dialogOpen_ = open;
    if (auto* d = dialog.get()) d->SetActive(open);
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
