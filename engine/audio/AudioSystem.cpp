#include "engine/audio/AudioSystem.h"

#include <cassert>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
AudioSystem* g_audio = nullptr;

bool silentRequested() {
    const char* v = std::getenv("GAME_AUDIO");
    return v && std::string(v) == "null";
}
}  // namespace

AudioSystem::AudioSystem(Output output) {
    assert(!g_audio && "one AudioSystem at a time");
    std::string why = output == Output::Silent ? "silent output requested" : "GAME_AUDIO=null";
    if (output == Output::Default && !silentRequested()) backend_ = OpenAlBackend::open(why);
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>();
        logLine("audio: " + why + "; sound is silent");
    }
    g_audio = this;
    applyListenerSettings();
    if (Runtime* rt = Runtime::instance()) rt->addModule(this);
}

AudioSystem::~AudioSystem() {
    if (Runtime* rt = Runtime::instance()) rt->removeModule(this);
    // Sources outlive us in some tear-downs; they must not reach a dead output.
    AudioSource::forEach([this](AudioSource& s) { s.releaseVoices(*backend_); });
    g_audio = nullptr;
}

AudioSystem* AudioSystem::instance() { return g_audio; }

void AudioSystem::applyListenerSettings() {
    backend_->setGlobalPause(AudioListener::isPaused());
    backend_->setMasterGain(AudioListener::effectiveVolume());
}

void AudioSystem::beginFrame() {
    // Sound runs on real time: a stopped game clock does not slow it.
    backend_->update(Time::unscaledDeltaTime());
    const AudioListener::Pose ears = AudioListener::currentPose();
    AudioSource::forEach([&](AudioSource& s) { s.sync(*backend_, ears); });
}

}  // namespace eng
