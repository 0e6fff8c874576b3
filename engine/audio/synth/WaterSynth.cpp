// Water: a splash and running water, both built from filtered noise and bubbles.
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/synth/Dsp.h"

namespace eng {

namespace {
using namespace synth;

// A bubble rings at a pitch that rises as it shrinks toward the surface.
template <class Out>
void addBubble(Out& out, std::size_t start, double hz, double seconds, float gain) {
    const int rate = kSynthRate;
    const std::size_t len = std::size_t(seconds * rate);
    double phase = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const double t = double(i) / rate;
        const double u = t / seconds;
        const float env = float(std::sin(kTwoPi / 2 * std::sqrt(u)) * (1 - u));
        phase += hz * (1 + 0.6 * u) / rate;
        out.add(start + i, gain * env * sine(phase));
    }
}

// Adapts a plain vector to the add() of LoopBuffer, dropping what runs past the end.
struct OneShotBuffer {
    std::vector<float>& data;
    void add(std::size_t i, float v) {
        if (i < data.size()) data[i] += v;
    }
};
}  // namespace

std::shared_ptr<AudioClip> synthSplash() {
    const int rate = kSynthRate;
    std::vector<float> out(std::size_t(1.5 * rate), 0.f);
    Noise noise(0x5B1A);
    // The body breaking the surface: a rush of noise that closes down.
    Biquad rush;
    double thump = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        if (i % 32 == 0) rush.set(Biquad::Type::LowPass, 700 + 5500 * std::exp(-t / 0.18), 0.8, rate);
        out[i] += 0.9f * attackDecay(t, 0.006, 0.24) * rush.process(noise.white());
        thump += (55 + 30 * std::exp(-t / 0.05)) / rate;
        out[i] += 0.6f * attackDecay(t, 0.004, 0.08) * sine(thump);
    }
    // Bubbles and falling drops, thinning out.
    OneShotBuffer buf{out};
    for (int k = 0; k < 34; ++k) {
        const double at = 0.05 + 1.1 * std::pow(noise.range(0.f, 1.f), 1.8);
        addBubble(buf, std::size_t(at * rate), noise.range(350.f, 1100.f), noise.range(0.02f, 0.06f),
                  noise.range(0.1f, 0.3f) * float(1.2 - at * 0.7));
    }
    for (int k = 0; k < 14; ++k) {
        const double at = noise.range(0.3f, 1.3f);
        addBubble(buf, std::size_t(at * rate), noise.range(1800.f, 3200.f), 0.012, noise.range(0.05f, 0.12f));
    }
    normalize(out, 0.85f);
    fadeEnds(out, rate, 0.002, 0.15);
    return AudioClip::fromFloat("splash", 1, rate, out);
}

std::shared_ptr<AudioClip> synthWaterLoop() {
    // Spray off the wheels: a hiss that surges slowly, with bubbles in it.
    const int rate = kSynthRate;
    const std::size_t n = 3 * rate;
    Noise noise(0x3A7E);
    LoopBuffer out(n);
    std::vector<float> hiss(n);
    for (float& h : hiss) h = noise.white();
    Biquad band(Biquad::Type::BandPass, 1300, 0.6, rate);
    Biquad top(Biquad::Type::LowPass, 5200, 0.7, rate);
    filterLoop(hiss, band);
    filterLoop(hiss, top);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Surges at 1/3 and 2/3 Hz repeat exactly within the three seconds.
        const float surge = 0.75f + 0.15f * sine(t / 3) + 0.1f * sine(2 * t / 3 + 0.25);
        out.add(i, 1.3f * surge * hiss[i]);
    }
    for (int k = 0; k < 70; ++k)
        addBubble(out, std::size_t(noise.range(0.f, 3.f) * rate), noise.range(400.f, 1400.f), noise.range(0.015f, 0.05f),
                  noise.range(0.05f, 0.18f));
    normalize(out.data(), 0.7f);
    return AudioClip::fromFloat("water loop", 1, rate, out.data());
}

}  // namespace eng
