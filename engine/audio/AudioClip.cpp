#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), pcm_(std::move(pcm)), id_(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, int channels, int frequency,
                                                std::vector<std::int16_t> interleaved) {
    if (channels != 1 && channels != 2) {
        logLine("AudioClip " + name + ": " + std::to_string(channels) + " channels, only mono and stereo play; clip is empty");
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), 1, 44100, {}));
    }
    if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        logLine("AudioClip " + name + ": sample rate " + std::to_string(frequency) + " Hz out of range; clip is empty");
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, 44100, {}));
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
    std::vector<std::int16_t> pcm(interleaved.size());
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        float v = interleaved[i];
        v = std::isnan(v) ? 0.f : std::fmax(-1.f, std::fmin(1.f, v));
        pcm[i] = std::int16_t(std::lround(v * 32767.f));
    }
    return fromPcm16(std::move(name), channels, frequency, std::move(pcm));
}

}  // namespace eng
