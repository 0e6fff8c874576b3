#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
enum : unsigned { kWarnNoClip = 1, kWarnVolume = 2, kWarnPitch = 4, kWarnTime = 8, kWarnBlend = 16 };
}

std::vector<AudioSource*>& AudioSource::all() {
    static std::vector<AudioSource*> sources;
    return sources;
}

int AudioSource::walks_ = 0;
bool AudioSource::hasHoles_ = false;

AudioSource::Walk::Walk() { ++walks_; }

AudioSource::Walk::~Walk() {
    if (--walks_ > 0 || !hasHoles_) return;
    hasHoles_ = false;
    auto& v = all();
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

AudioSource::AudioSource() { all().push_back(this); }

AudioSource::~AudioSource() {
    if (AudioBackend* out = output()) releaseVoices(*out);
    auto& v = all();
    if (walks_ > 0) {
        // A walk is indexing the list: leave a hole rather than move the others.
        std::replace(v.begin(), v.end(), this, static_cast<AudioSource*>(nullptr));
        hasHoles_ = true;
        return;
    }
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

AudioBackend* AudioSource::output() const {
    AudioSystem* s = AudioSystem::instance();
    return s ? &s->backend() : nullptr;
}

void AudioSource::warnOnce(unsigned bit, const std::string& message) {
    if (warned_ & bit) return;
    warned_ |= bit;
    const std::string where = gameObject() ? gameObject()->name : std::string("?");
    logLine("AudioSource on " + where + ": " + message);
}

bool AudioSource::ensureVoice(AudioBackend& out) {
    if (!voice_) voice_ = out.createVoice();
    if (!voice_) return false;
    if (voiceClip_ != clip) {
        out.setClip(voice_, clip);
        voiceClip_ = clip;
    }
    return true;
}

VoiceParams AudioSource::params(const AudioListener::Pose& ears, float volumeScale) const {
    VoiceParams p;
    const float v = std::isnan(volume) ? 1.f : std::clamp(volume, 0.f, 1.f);
    p.gain = mute ? 0.f : v * std::max(volumeScale, 0.f);
    p.pitch = std::isnan(pitch) ? 1.f : std::clamp(pitch, 0.f, 3.f);
    p.loop = loop;
    const float blend = std::isnan(spatialBlend) ? 0.f : std::clamp(spatialBlend, 0.f, 1.f);
    p.spatial = blend > 0;
    if (p.spatial && gameObject()) {
        // OpenAL has no blend between flat and placed sound; pulling the
        // source toward the listener by the blend comes close.
        const Vec3 rel = glm::inverse(ears.rotation) * (transform().position() - ears.position);
        p.position = rel * blend;
    }
    p.minDistance = std::max(minDistance, 0.01f);
    p.maxDistance = std::max(maxDistance, p.minDistance);
    return p;
}

void AudioSource::Play() {
    if (!clip || clip->empty()) {
        warnOnce(kWarnNoClip, clip ? "Play with an empty clip" : "Play without a clip");
        return;
    }
    AudioBackend* out = output();
    if (!out) {
        silentState_ = VoiceState::Playing;
        startAt_ = 0;
        return;
    }
    if (!ensureVoice(*out)) return;
    const bool fresh = out->state(voice_) == VoiceState::Stopped;
    out->setParams(voice_, params(AudioListener::currentPose(), 1));
    out->play(voice_, fresh ? startAt_ : 0.0);
    startAt_ = 0;
}

void AudioSource::Stop() {
    startAt_ = 0;
    silentState_ = VoiceState::Stopped;
    AudioBackend* out = output();
    if (!out) return;
    if (voice_) out->stop(voice_);
    for (const OneShot& o : oneShots_) out->destroyVoice(o.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (silentState_ == VoiceState::Playing) silentState_ = VoiceState::Paused;
    AudioBackend* out = output();
    if (!out) return;
    if (voice_) out->pause(voice_);
    for (const OneShot& o : oneShots_) out->pause(o.voice);
}

void AudioSource::UnPause() {
    if (silentState_ == VoiceState::Paused) silentState_ = VoiceState::Playing;
    AudioBackend* out = output();
    if (!out) return;
    if (voice_) out->resume(voice_);
    for (const OneShot& o : oneShots_) out->resume(o.voice);
}

bool AudioSource::isPlaying() const {
    AudioBackend* out = output();
    if (!out) return silentState_ == VoiceState::Playing;
    return voice_ && out->state(voice_) == VoiceState::Playing;
}

float AudioSource::time() const {
    AudioBackend* out = output();
    if (out && voice_ && out->state(voice_) != VoiceState::Stopped) return float(out->offsetSeconds(voice_));
    return startAt_;
}

void AudioSource::setTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        warnOnce(kWarnTime, "time " + std::to_string(seconds) + " is not a play position; using 0");
        seconds = 0;
    }
    const float length = clip ? clip->length() : 0.f;
    if (seconds >= length && length > 0) {
        warnOnce(kWarnTime, "time " + std::to_string(seconds) + " is past the clip's end (" + std::to_string(length) +
                                " s); using its start");
        seconds = 0;
    }
    AudioBackend* out = output();
    if (out && voice_ && voiceClip_ == clip && out->state(voice_) != VoiceState::Stopped)
        out->seek(voice_, seconds);
    else
        startAt_ = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip || oneShotClip->empty()) {
        warnOnce(kWarnNoClip, "PlayOneShot without a clip");
        return;
    }
    AudioBackend* out = output();
    if (!out) return;
    const VoiceId v = out->createVoice();
    if (!v) return;
    out->setClip(v, std::move(oneShotClip));
    VoiceParams p = params(AudioListener::currentPose(), volumeScale);
    p.loop = false;
    out->setParams(v, p);
    out->play(v, 0);
    oneShots_.push_back({v, volumeScale});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::sync(AudioBackend& out, const AudioListener::Pose& ears) {
    if (std::isnan(volume)) warnOnce(kWarnVolume, "volume is NaN; playing at full volume");
    if (std::isnan(pitch)) warnOnce(kWarnPitch, "pitch is NaN; playing at normal pitch");
    if (std::isnan(spatialBlend)) warnOnce(kWarnBlend, "spatialBlend is NaN; playing flat");
    if (voice_) {
        // A new clip stops the old one, as assigning a clip does in the game's engine.
        if (voiceClip_ != clip) {
            out.setClip(voice_, clip);
            voiceClip_ = clip;
        }
        out.setParams(voice_, params(ears, 1));
    }
    for (std::size_t i = 0; i < oneShots_.size();) {
        const OneShot& o = oneShots_[i];
        if (out.state(o.voice) == VoiceState::Stopped) {
            out.destroyVoice(o.voice);
            oneShots_.erase(oneShots_.begin() + std::ptrdiff_t(i));
            continue;
        }
        VoiceParams p = params(ears, o.scale);
        p.loop = false;
        out.setParams(o.voice, p);
        ++i;
    }
}

void AudioSource::releaseVoices(AudioBackend& out) {
    if (voice_) out.destroyVoice(voice_);
    for (const OneShot& o : oneShots_) out.destroyVoice(o.voice);
    voice_ = 0;
    voiceClip_.reset();
    oneShots_.clear();
}

}  // namespace eng
