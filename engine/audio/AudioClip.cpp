#include "engine/audio/AudioClip.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> g_nextClipId{1};

std::vector<std::int16_t> toPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float v = samples[i];
        v = std::isnan(v) ? 0.f : std::fmax(-1.f, std::fmin(1.f, v));
        pcm[i] = std::int16_t(std::lround(v * 32767.f));
    }
    return pcm;
}

bool formatUsable(const std::string& name, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        logLine("AudioClip " + name + ": " + std::to_string(channels) + " channels, only mono and stereo play; clip is empty");
        return false;
    }
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency) {
        logLine("AudioClip " + name + ": sample rate " + std::to_string(frequency) + " Hz out of range; clip is empty");
        return false;
    }
    return true;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      pcm_(std::move(pcm)),
      frames_(pcm_.size() / std::size_t(channels)),
      id_(g_nextClipId++) {}

bool AudioClip::ready() const {
    return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, int channels, int frequency,
                                                std::vector<std::int16_t> interleaved) {
    if (!formatUsable(name, channels, frequency)) {
        const int kept = channels == 1 || channels == 2 ? channels : 1;
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), kept, 44100, {}));
    }
    if (interleaved.size() % std::size_t(channels) != 0) {
        logLine("AudioClip " + name + ": " + std::to_string(interleaved.size()) +
                " samples is not a whole number of stereo frames; last sample dropped");
        interleaved.pop_back();
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, int channels, int frequency,
                                                std::span<const float> interleaved) {
    return fromPcm16(std::move(name), channels, frequency, toPcm16(interleaved));
}

std::shared_ptr<AudioClip> AudioClip::fromFloatInBackground(std::string name, int channels, int frequency,
                                                            std::size_t frames,
                                                            std::function<std::vector<float>()> make) {
    if (!formatUsable(name, channels, frequency) || frames == 0 || !make)
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels == 2 ? 2 : 1, 44100, {}));
    std::shared_ptr<AudioClip> clip(new AudioClip(name, channels, frequency, {}));
    clip->frames_ = frames;
    const std::size_t samples = frames * std::size_t(channels);
    clip->pending_ = std::async(std::launch::async, [name = std::move(name), samples, make = std::move(make)] {
                         std::vector<float> made = make();
                         if (made.size() != samples) {
                             logLine("AudioClip " + name + ": made " + std::to_string(made.size()) + " samples for " +
                                     std::to_string(samples) + "; the rest is cut or silent");
                             made.resize(samples, 0.f);
                         }
                         return toPcm16(made);
                     }).share();
    return clip;
}

}  // namespace eng
