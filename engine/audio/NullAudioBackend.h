#pragma once
// A silent output that keeps time: voices advance by the elapsed real time
// times their pitch, loop, end, and hold under pause exactly as heard ones
// would, so game logic that waits for a sound behaves the same without a
// sound card. Tests read back what a voice was asked to do.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool audible() const override { return false; }

    VoiceId createVoice() override;
    void destroyVoice(VoiceId v) override;
    void setClip(VoiceId v, std::shared_ptr<const AudioClip> clip) override;
    void setParams(VoiceId v, const VoiceParams& p) override;
    void play(VoiceId v, double fromSeconds) override;
    void stop(VoiceId v) override;
    void pause(VoiceId v) override;
    void resume(VoiceId v) override;
    void seek(VoiceId v, double seconds) override;
    VoiceState state(VoiceId v) const override;
    double offsetSeconds(VoiceId v) const override;
    void setGlobalPause(bool paused) override { globalPause_ = paused; }
    void setMasterGain(float gain) override { masterGain_ = gain; }
    void update(double elapsedSeconds) override;

    // --- inspection ---------------------------------------------------------
    const VoiceParams* params(VoiceId v) const;
    float masterGain() const { return masterGain_; }
    bool globalPause() const { return globalPause_; }
    std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        VoiceState state = VoiceState::Stopped;
        double frame = 0;  // play position in sample frames
    };
    Voice* find(VoiceId v);
    const Voice* find(VoiceId v) const;

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    bool globalPause_ = false;
    float masterGain_ = 1;
};

}  // namespace eng
