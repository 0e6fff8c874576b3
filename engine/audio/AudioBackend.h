#pragma once
// What a sound output offers the audio system: voices that play one clip
// each. Voice positions are given relative to the listener (x right, y up,
// z forward), so a backend never needs to know where the listener is.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace eng {

using VoiceId = std::uint32_t;  // 0 is no voice

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float gain = 1;
    float pitch = 1;  // > 0
    bool loop = false;
    bool spatial = false;  // false: heard at the listener, no distance fall-off
    Vec3 position{0, 0, 0};  // relative to the listener
    float minDistance = 1;   // full loudness within this distance
    float maxDistance = 500;  // no further fall-off beyond it
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Whether anything is actually heard.
    virtual bool audible() const = 0;

    virtual VoiceId createVoice() = 0;  // 0 when the output has no voices left
    virtual void destroyVoice(VoiceId v) = 0;
    // Stops the voice and gives it another clip (or none).
    virtual void setClip(VoiceId v, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void setParams(VoiceId v, const VoiceParams& p) = 0;
    virtual void play(VoiceId v, double fromSeconds) = 0;
    virtual void stop(VoiceId v) = 0;
    virtual void pause(VoiceId v) = 0;
    virtual void resume(VoiceId v) = 0;
    virtual void seek(VoiceId v, double seconds) = 0;
    // A voice held by the global pause still reads Playing.
    virtual VoiceState state(VoiceId v) const = 0;
    virtual double offsetSeconds(VoiceId v) const = 0;

    // Holds every voice where it is; voices started meanwhile wait too.
    virtual void setGlobalPause(bool paused) = 0;
    virtual void setMasterGain(float gain) = 0;

    // Once a frame with the real time since the last call.
    virtual void update(double elapsedSeconds) = 0;
};

}  // namespace eng
