#include "content/hud/FireworksSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace content {

namespace {

// A small deterministic noise source: the clip must sound the same every run.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.f - 1.f;
    }
};

constexpr float kBursts[] = {0.2f, 0.5f, 0.8f, 1.2f, 1.5f, 1.8f};
constexpr float kLength = 3.4f;

void addBang(std::vector<float>& out, float at, float loudness, Noise& noise) {
    const int rate = eng::kSynthRate;
    const int start = int(at * float(rate));
    float low = 0.f;
    for (int i = 0; i < int(0.6f * float(rate)) && start + i < int(out.size()); ++i) {
        const float t = float(i) / float(rate);
        // Filtered noise for the blast, a falling low tone for the thump.
        low += (noise.next() - low) * 0.25f;
        const float blast = low * std::exp(-t / 0.09f);
        const float thump = std::sin(2.f * 3.14159265f * (70.f - 40.f * t) * t) * std::exp(-t / 0.15f);
        out[std::size_t(start + i)] += loudness * (0.9f * blast + 0.6f * thump);
    }
    // Crackle: sparse clicks thinning out over the next second.
    for (int k = 0; k < 60; ++k) {
        const float t = 0.12f + 0.9f * std::pow((noise.next() + 1.f) * 0.5f, 1.6f);
        const int s = start + int(t * float(rate));
        const float amp = loudness * 0.35f * (1.f - t);
        for (int j = 0; j < 90 && s + j < int(out.size()); ++j)
            out[std::size_t(s + j)] += amp * noise.next() * std::exp(-float(j) / 18.f);
    }
}

}  // namespace

std::shared_ptr<eng::AudioClip> synthFireworks() {
    std::vector<float> samples(std::size_t(kLength * float(eng::kSynthRate)), 0.f);
    Noise noise;
    float loudness = 0.85f;
    for (float at : kBursts) {
        addBang(samples, at, loudness, noise);
        loudness = loudness > 0.7f ? 0.7f : 0.85f;  // alternate, so the volley does not sound looped
    }
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.f)
        for (float& s : samples) s *= 0.85f / peak;
    return eng::AudioClip::fromFloat("fireworks", 1, eng::kSynthRate, samples);
}

}  // namespace content
