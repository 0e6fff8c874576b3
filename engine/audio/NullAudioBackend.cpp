#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace eng {

VoiceId NullAudioBackend::createVoice() {
    const VoiceId id = next_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::destroyVoice(VoiceId v) { voices_.erase(v); }

NullAudioBackend::Voice* NullAudioBackend::find(VoiceId v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}
const NullAudioBackend::Voice* NullAudioBackend::find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::setClip(VoiceId v, std::shared_ptr<const AudioClip> clip) {
    if (Voice* x = find(v)) {
        x->clip = std::move(clip);
        x->state = VoiceState::Stopped;
        x->frame = 0;
    }
}

void NullAudioBackend::setParams(VoiceId v, const VoiceParams& p) {
    if (Voice* x = find(v)) x->params = p;
}

void NullAudioBackend::play(VoiceId v, double from) {
    Voice* x = find(v);
    if (!x || !x->clip || x->clip->empty()) return;
    x->state = VoiceState::Playing;
    x->frame = 0;
    seek(v, from);
}

void NullAudioBackend::stop(VoiceId v) {
    if (Voice* x = find(v)) {
        x->state = VoiceState::Stopped;
        x->frame = 0;
    }
}

void NullAudioBackend::pause(VoiceId v) {
    if (Voice* x = find(v); x && x->state == VoiceState::Playing) x->state = VoiceState::Paused;
}

void NullAudioBackend::resume(VoiceId v) {
    if (Voice* x = find(v); x && x->state == VoiceState::Paused) x->state = VoiceState::Playing;
}

void NullAudioBackend::seek(VoiceId v, double seconds) {
    Voice* x = find(v);
    if (!x || !x->clip || x->clip->empty()) return;
    const double frames = double(x->clip->frames());
    x->frame = std::clamp(seconds * x->clip->frequency(), 0.0, frames - 1);
}

VoiceState NullAudioBackend::state(VoiceId v) const {
    const Voice* x = find(v);
    return x ? x->state : VoiceState::Stopped;
}

double NullAudioBackend::offsetSeconds(VoiceId v) const {
    const Voice* x = find(v);
    if (!x || !x->clip || x->state == VoiceState::Stopped) return 0;
    return x->frame / x->clip->frequency();
}

void NullAudioBackend::update(double elapsed) {
    if (globalPause_ || !(elapsed > 0)) return;
    for (auto& [id, x] : voices_) {
        if (x.state != VoiceState::Playing) continue;
        const double frames = double(x.clip->frames());
        x.frame += elapsed * x.params.pitch * x.clip->frequency();
        if (x.frame < frames) continue;
        if (x.params.loop) {
            x.frame = std::fmod(x.frame, frames);
        } else {
            x.state = VoiceState::Stopped;
            x.frame = 0;
        }
    }
}

const VoiceParams* NullAudioBackend::params(VoiceId v) const {
    const Voice* x = find(v);
    return x ? &x->params : nullptr;
}

}  // namespace eng
