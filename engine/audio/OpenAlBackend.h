#pragma once
// Sound through OpenAL Soft. Each voice is one AL source; clip data is
// uploaded once per clip into an AL buffer and dropped when the clip is gone.
// The global pause is applied per source (not by pausing the device) so it
// works on any OpenAL and keeps each voice's own pause separate from it.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {

class OpenAlBackend final : public AudioBackend {
public:
    // Null when no output device opens; `why` then says what failed.
    static std::unique_ptr<OpenAlBackend> open(std::string& why);
    // Keeps OpenAL Soft and ALSA from printing their own diagnostics on the
    // console (a machine without a sound card gets a dozen lines). Call before
    // the first open; an ALSOFT_LOGLEVEL the user set is left as it is.
    static void quietLibraryConsole();
    ~OpenAlBackend() override;

    const char* name() const override { return "OpenAL"; }
    bool audible() const override { return true; }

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
    void setGlobalPause(bool paused) override;
    void setMasterGain(float gain) override;
    void update(double elapsedSeconds) override;

private:
    // The ALC handle types differ between OpenAL Soft versions; kept opaque here.
    OpenAlBackend(void* device, void* context) : device_(device), context_(context) {}

    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceState state = VoiceState::Stopped;  // what the game asked for
        // Started during the global pause: the AL source has not run yet and
        // waits with its start offset preset.
        bool pending = false;
        double pendingOffset = 0;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    Voice* find(VoiceId v) const;
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void noticeEnd(Voice& x) const;

    void* device_;
    void* context_;
    mutable std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    VoiceId next_ = 1;
    bool globalPause_ = false;
    bool reportedNoVoices_ = false;
};

}  // namespace eng
