// Interface and mechanism sounds: click, typewriter, alarm bell.
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/synth/Dsp.h"

namespace eng {

namespace {
using namespace synth;

// One typewriter key strike mixed into `out` from `start`; `tune` shifts its metal.
void addKeyStrike(LoopBuffer& out, std::size_t start, float gain, float tune, Noise& noise) {
    const int rate = kSynthRate;
    const std::size_t len = std::size_t(0.09 * rate);
    Biquad snap(Biquad::Type::HighPass, 2500, 0.7, rate);
    const double ring[] = {2900 * tune, 4150 * tune, 5350 * tune};
    for (std::size_t i = 0; i < len; ++i) {
        const double t = double(i) / rate;
        // The type bar hits the platen, then the key bottoms out 7 ms later.
        float v = snap.process(noise.white()) * (attackDecay(t, 0.0002, 0.0012) + 0.45f * attackDecay(t - 0.007, 0.0002, 0.001));
        v += 0.5f * attackDecay(t, 0.0005, 0.012) * sine(175 * tune * t);
        v += 0.3f * attackDecay(t - 0.007, 0.0005, 0.01) * sine(95 * t);
        for (double hz : ring) v += 0.07f * attackDecay(t, 0.0003, 0.02) * sine(hz * t);
        out.add(start + i, gain * v);
    }
}
}  // namespace

std::shared_ptr<AudioClip> synthClick() {
    const int rate = kSynthRate;
    const std::size_t n = std::size_t(0.06 * rate);
    Noise noise(0xC11C);
    Biquad tick(Biquad::Type::BandPass, 4200, 1.1, rate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        out[i] = 1.6f * tick.process(noise.white()) * attackDecay(t, 0.0002, 0.0016) +
                 0.55f * attackDecay(t, 0.0004, 0.008) * sine(1900 * t) +
                 0.3f * attackDecay(t, 0.0004, 0.012) * sine(950 * t);
    }
    normalize(out, 0.8f);
    fadeEnds(out, rate, 0, 0.01);
    return AudioClip::fromFloat("click", 1, rate, out);
}

std::shared_ptr<AudioClip> synthTypewriterTick() {
    Noise noise(0x7E1C);
    LoopBuffer out(std::size_t(0.1 * kSynthRate));
    addKeyStrike(out, 0, 1, 1, noise);
    normalize(out.data(), 0.8f);
    fadeEnds(out.data(), kSynthRate, 0, 0.008);
    return AudioClip::fromFloat("typewriter tick", 1, kSynthRate, out.data());
}

std::shared_ptr<AudioClip> synthTypewriterLoop() {
    // About sixteen keys a second, unevenly, like a fast typist.
    const double seconds = 1.5;
    LoopBuffer out(std::size_t(seconds * kSynthRate));
    Noise noise(0x7E1D);
    for (double t = 0.01; t < seconds - 0.02; t += noise.range(0.045f, 0.085f))
        addKeyStrike(out, std::size_t(t * kSynthRate), noise.range(0.6f, 1.f), noise.range(0.92f, 1.08f), noise);
    normalize(out.data(), 0.8f);
    return AudioClip::fromFloat("typewriter loop", 1, kSynthRate, out.data());
}

std::shared_ptr<AudioClip> synthAlarmBell() {
    // An electric bell: the hammer strikes 20 times a second and the gong
    // never stops ringing in between.
    const int rate = kSynthRate;
    const std::size_t n = 2 * rate;
    Noise noise(0xA1A);
    LoopBuffer out(n);
    const double partials[] = {1, 2.32, 4.25, 6.63};
    const float gains[] = {1.f, 0.85f, 0.6f, 0.45f};
    const double taus[] = {0.16, 0.13, 0.09, 0.06};
    // Not a multiple of the strike rate: each blow lands at a new phase of the ring, as on a real gong.
    const double f0 = 1247;
    // Every strike rings the same gong; only the hammer's noise and force differ.
    std::vector<float> ring(std::size_t(0.9 * rate));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double t = double(i) / rate;
        float v = 0;
        for (int p = 0; p < 4; ++p) v += gains[p] * attackDecay(t, 0.0005, taus[p]) * sine(f0 * partials[p] * t);
        ring[i] = v;
    }
    const std::size_t hitLen = std::size_t(0.006 * rate);
    for (int k = 0; k < 40; ++k) {
        const std::size_t start = std::size_t(k * rate / 20);
        const float a = noise.range(0.8f, 1.f);
        Biquad hit(Biquad::Type::HighPass, 3000, 0.7, rate);
        for (std::size_t i = 0; i < ring.size(); ++i) out.add(start + i, a * ring[i]);
        for (std::size_t i = 0; i < hitLen; ++i)
            out.add(start + i, 0.8f * hit.process(noise.white()) * attackDecay(double(i) / rate, 0.0002, 0.0008));
    }
    saturate(out.data(), 1.3f);
    normalize(out.data(), 0.8f);
    return AudioClip::fromFloat("alarm bell", 1, rate, out.data());
}

}  // namespace eng
