#pragma once
// A sound held in memory: 16-bit PCM, mono or stereo, interleaved. Clips are
// immutable and shared (sources and the backend hold them by shared_ptr).
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;

    // Bad input (channels other than 1 or 2, a sample rate out of range, a
    // sample count that is not a whole number of frames) is logged; the clip
    // then holds what is usable, or nothing.
    static std::shared_ptr<AudioClip> fromPcm16(std::string name, int channels, int frequency,
                                                std::vector<std::int16_t> interleaved);
    // Floats in -1..1; louder values are clipped, NaN is silence.
    static std::shared_ptr<AudioClip> fromFloat(std::string name, int channels, int frequency,
                                                std::span<const float> interleaved);
    // A clip whose samples a worker thread makes: its size is known at once,
    // its samples when something first reads them (pcm() waits for the
    // worker). `make` returns frames × channels floats, as fromFloat takes
    // them; a different count is cut or padded with silence, with a log line.
    static std::shared_ptr<AudioClip> fromFloatInBackground(std::string name, int channels, int frequency,
                                                            std::size_t frames,
                                                            std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    float length() const { return frequency_ ? float(double(frames()) / frequency_) : 0.f; }
    bool empty() const { return frames_ == 0; }
    // Waits for a clip still being made.
    const std::vector<std::int16_t>& pcm() const { return pending_.valid() ? pending_.get() : pcm_; }
    // False while a worker is still making the samples.
    bool ready() const;
    // Unique for the process; backends key their copies of the data by it.
    std::uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm);
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> pcm_;
    std::size_t frames_;
    std::shared_future<std::vector<std::int16_t>> pending_;  // samples on their way (a clip made in the background)
    std::uint64_t id_;
};

}  // namespace eng
