#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
bool g_paused = false;
bool g_muted = false;
float g_volume = 1;
long g_enableCounter = 0;
std::vector<AudioListener*>& listeners() {
    static std::vector<AudioListener*> all;
    return all;
}
void pushSettings() {
    if (AudioSystem* s = AudioSystem::instance()) s->applyListenerSettings();
}
}  // namespace

AudioListener::AudioListener() { listeners().push_back(this); }
AudioListener::~AudioListener() {
    auto& all = listeners();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioListener::OnEnable() { enabledOrder_ = ++g_enableCounter; }

void AudioListener::setPause(bool paused) {
    g_paused = paused;
    pushSettings();
}
bool AudioListener::isPaused() { return g_paused; }

void AudioListener::setVolume(float v) {
    if (std::isnan(v)) {
        logLine("AudioListener.volume: NaN, keeping " + std::to_string(g_volume));
        return;
    }
    g_volume = std::clamp(v, 0.f, 1.f);
    pushSettings();
}
float AudioListener::volume() { return g_volume; }

void AudioListener::setMuted(bool m) {
    g_muted = m;
    pushSettings();
}
bool AudioListener::isMuted() { return g_muted; }
float AudioListener::effectiveVolume() { return g_muted ? 0.f : g_volume; }

AudioListener::Pose AudioListener::currentPose() {
    const AudioListener* best = nullptr;
    for (const AudioListener* l : listeners())
        if (l->gameObject() && !l->destroyRequested() && l->isActiveAndEnabled() &&
            (!best || l->enabledOrder_ > best->enabledOrder_))
            best = l;
    if (!best) return {};
    return {best->transform().position(), best->transform().rotation()};
}

}  // namespace eng
