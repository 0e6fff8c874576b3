#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
// ALSA's error handler type (alsa/error.h), spelled here so no ALSA headers are needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void OpenAlBackend::quietLibraryConsole() {
    // OpenAL Soft reads its level when first used: 0 logs nothing.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads ALSA itself; loading the same library first lets us
    // swap ALSA's printing handler for one that prints nothing. No ALSA, no noise.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
    // Kept loaded: the handler must outlive every ALSA call.
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no OpenAL output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        why = "OpenAL context could not be created";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Inverse distance, clamped: full loudness inside minDistance, falling as
    // 1/distance out to maxDistance, the usual game-engine roll-off.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::~OpenAlBackend() {
    for (auto& [id, x] : voices_) {
        alSourceStop(x.source);
        alDeleteSources(1, &x.source);
    }
    voices_.clear();
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

OpenAlBackend::Voice* OpenAlBackend::find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId OpenAlBackend::createVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!reportedNoVoices_) logLine("audio: OpenAL has no sources left; further sounds are silent");
        reportedNoVoices_ = true;
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const VoiceId id = next_++;
    voices_[id].source = source;
    return id;
}

void OpenAlBackend::destroyVoice(VoiceId v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->empty()) return 0;
    if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.buffer;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->pcm().data(), ALsizei(clip->pcm().size() * sizeof(std::int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        logLine("audio: OpenAL refused the data of clip " + clip->name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip->id()] = Buffer{clip, buffer};
    return buffer;
}

void OpenAlBackend::setClip(VoiceId v, std::shared_ptr<const AudioClip> clip) {
    Voice* x = find(v);
    if (!x) return;
    alSourceStop(x->source);
    alSourcei(x->source, AL_BUFFER, ALint(bufferFor(clip)));
    x->clip = std::move(clip);
    x->state = VoiceState::Stopped;
    x->pending = false;
}

void OpenAlBackend::setParams(VoiceId v, const VoiceParams& p) {
    Voice* x = find(v);
    if (!x) return;
    const ALuint s = x->source;
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, std::max(p.pitch, 0.f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Engine space has +z forward; OpenAL's listener looks down -z.
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    alSourcef(s, AL_ROLLOFF_FACTOR, p.spatial ? 1.f : 0.f);
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
}

void OpenAlBackend::play(VoiceId v, double from) {
    Voice* x = find(v);
    if (!x || !x->clip || x->clip->empty()) return;
    alSourceStop(x->source);
    // On a stopped source the offset is kept for its next start.
    alSourcef(x->source, AL_SEC_OFFSET, float(from));
    x->state = VoiceState::Playing;
    x->pendingOffset = from;
    x->pending = globalPause_;
    if (!globalPause_) alSourcePlay(x->source);
}

void OpenAlBackend::stop(VoiceId v) {
    if (Voice* x = find(v)) {
        alSourceStop(x->source);
        x->state = VoiceState::Stopped;
        x->pending = false;
    }
}

void OpenAlBackend::pause(VoiceId v) {
    Voice* x = find(v);
    if (!x) return;
    noticeEnd(*x);
    if (x->state != VoiceState::Playing) return;
    x->state = VoiceState::Paused;
    if (!x->pending && !globalPause_) alSourcePause(x->source);
}

void OpenAlBackend::resume(VoiceId v) {
    Voice* x = find(v);
    if (!x || x->state != VoiceState::Paused) return;
    x->state = VoiceState::Playing;
    if (!globalPause_) {
        alSourcePlay(x->source);  // resumes a paused source, starts a pending one at its offset
        x->pending = false;
    }
}

void OpenAlBackend::seek(VoiceId v, double seconds) {
    Voice* x = find(v);
    if (!x || !x->clip) return;
    alSourcef(x->source, AL_SEC_OFFSET, float(seconds));
    x->pendingOffset = seconds;
}

void OpenAlBackend::noticeEnd(Voice& x) const {
    // A clip that ran out stops its AL source on its own.
    if (x.state != VoiceState::Playing || x.pending || globalPause_) return;
    ALint s = AL_STOPPED;
    alGetSourcei(x.source, AL_SOURCE_STATE, &s);
    if (s == AL_STOPPED || s == AL_INITIAL) x.state = VoiceState::Stopped;
}

VoiceState OpenAlBackend::state(VoiceId v) const {
    Voice* x = find(v);
    if (!x) return VoiceState::Stopped;
    noticeEnd(*x);
    return x->state;
}

double OpenAlBackend::offsetSeconds(VoiceId v) const {
    Voice* x = find(v);
    if (!x || !x->clip) return 0;
    noticeEnd(*x);
    if (x->state == VoiceState::Stopped) return 0;
    if (x->pending) return x->pendingOffset;
    ALint frame = 0;
    alGetSourcei(x->source, AL_SAMPLE_OFFSET, &frame);
    return double(frame) / x->clip->frequency();
}

void OpenAlBackend::setGlobalPause(bool paused) {
    if (paused == globalPause_) return;
    for (auto& [id, x] : voices_) {
        if (!paused) continue;
        noticeEnd(x);
        if (x.state == VoiceState::Playing && !x.pending) alSourcePause(x.source);
    }
    globalPause_ = paused;
    if (paused) return;
    for (auto& [id, x] : voices_)
        if (x.state == VoiceState::Playing) {
            alSourcePlay(x.source);
            x.pending = false;
        }
}

void OpenAlBackend::setMasterGain(float gain) { alListenerf(AL_GAIN, std::max(gain, 0.f)); }

void OpenAlBackend::update(double) {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
