#pragma once
// The audio module of the frame loop. It picks the output (OpenAL Soft, or
// the silent null output when no device opens, when asked for, or when
// GAME_AUDIO=null), advances it by the real frame time at the start of each
// frame and keeps every source's loudness, pitch and listener-relative
// position up to date. One AudioSystem at a time; it adds itself to the
// current Runtime. Sources made before it exists, or after it is gone, keep
// their settings but make no sound and do not advance.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Runtime.h"

namespace eng {

class AudioSystem final : public EngineModule {
public:
    enum class Output { Default, Silent };

    explicit AudioSystem(Output output = Output::Default);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* instance();

    AudioBackend& backend() { return *backend_; }
    bool audible() const { return backend_->audible(); }

    void beginFrame() override;
    // Pushes the listener's pause, volume and mute to the output.
    void applyListenerSettings();

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace eng
