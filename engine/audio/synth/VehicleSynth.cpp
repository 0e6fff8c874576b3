// Car sounds: the engine as a train of exhaust pulses, tyre squeal, a crash.
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/synth/Dsp.h"

namespace eng {

namespace {
using namespace synth;

struct Mode {
    double hz, tau;
    float gain;
};
}  // namespace

std::shared_ptr<AudioClip> synthEngineLoop() {
    const int rate = kSynthRate;
    const int firingsPerSecond = 48;  // four cylinders at 1440 rpm
    const std::size_t n = rate;       // one second: 12 whole engine cycles
    Noise noise(0xE1);
    LoopBuffer out(n);
    // Exhaust resonances rung by each firing.
    const Mode modes[] = {{92, 0.020, 1.f}, {185, 0.011, 0.55f}, {410, 0.006, 0.3f}, {1150, 0.0025, 0.12f}};
    const float cylinder[] = {1.f, 0.82f, 0.93f, 0.77f};  // no two cylinders burn quite alike
    const std::size_t pulse = std::size_t(0.09 * rate);
    for (int k = 0; k < firingsPerSecond; ++k) {
        const double jitter = noise.range(-0.0004f, 0.0004f);
        const std::size_t start = std::size_t((double(k) / firingsPerSecond + 0.001 + jitter) * rate);
        const float a = cylinder[k % 4] * noise.range(0.92f, 1.f);
        OnePole rasp(2400, rate);
        for (std::size_t i = 0; i < pulse; ++i) {
            const double t = double(i) / rate;
            float v = 0;
            for (const Mode& m : modes) v += m.gain * float(std::exp(-t / m.tau)) * sine(m.hz * t);
            v += 0.35f * rasp.lowPass(noise.white()) * float(std::exp(-t / 0.004));
            out.add(start + i, a * v);
        }
    }
    // The crank's own hum, in whole cycles per loop.
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        out.add(i, 0.25f * sine(24 * t) + 0.2f * sine(48 * t));
    }
    Biquad top(Biquad::Type::LowPass, 2800, 0.7, rate);
    filterLoop(out.data(), top);
    saturate(out.data(), 1.6f);
    normalize(out.data(), 0.8f);
    return AudioClip::fromFloat("engine loop", 1, rate, out.data());
}

std::shared_ptr<AudioClip> synthSkidLoop() {
    const int rate = kSynthRate;
    const std::size_t n = 2 * rate;
    Noise noise(0x5C1D);
    // The rubber's stick-slip chatter: slow random loudness, looped.
    std::vector<float> chatter(n);
    for (float& c : chatter) c = noise.white();
    OnePole slow(18, rate);
    filterLoop(chatter, slow);
    normalize(chatter, 1.f);
    // A wobbling squeal; 3 Hz and 7.5 Hz wobbles both repeat within two seconds.
    std::vector<double> hz(n);
    double cycles = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        hz[i] = 930 + 55 * std::sin(kTwoPi * 3 * t) + 22 * std::sin(kTwoPi * 7.5 * t);
        cycles += hz[i] / rate;
    }
    const double fit = std::round(cycles) / cycles;
    std::vector<float> out(n);
    std::vector<float> hiss(n);
    for (float& h : hiss) h = noise.white();
    Biquad hissBand(Biquad::Type::BandPass, 2600, 0.8, rate);
    filterLoop(hiss, hissBand);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float squeal = sine(phase) + 0.35f * sine(2 * phase) + 0.2f * sine(3 * phase);
        const float loud = 0.75f + 0.25f * chatter[i];
        out[i] = loud * (0.55f * squeal + 0.9f * hiss[i]);
        phase += hz[i] * fit / rate;
        phase -= std::floor(phase);
    }
    Biquad body(Biquad::Type::Peak, 1800, 1.2, rate, 5);
    filterLoop(out, body);
    normalize(out, 0.75f);
    return AudioClip::fromFloat("skid loop", 1, rate, out);
}

std::shared_ptr<AudioClip> synthCrash() {
    const int rate = kSynthRate;
    const std::size_t n = std::size_t(1.6 * rate);
    Noise noise(0xC4A5);
    std::vector<float> out(n, 0.f);
    // The thump of the bodies meeting, falling in pitch.
    double thumpPhase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double hz = 38 + 30 * std::exp(-t / 0.08);
        out[i] += 0.9f * attackDecay(t, 0.002, 0.13) * sine(thumpPhase);
        thumpPhase += hz / rate;
    }
    // Crumpling: three impacts of broadband noise, each duller than the last.
    const double impacts[] = {0.0, 0.055, 0.12};
    for (int k = 0; k < 3; ++k) {
        Biquad dull(Biquad::Type::LowPass, 5000 - 1300 * k, 0.7, rate);
        const std::size_t start = std::size_t(impacts[k] * rate);
        for (std::size_t i = start; i < n; ++i) {
            const double t = double(i - start) / rate;
            out[i] += (0.9f - 0.2f * k) * dull.process(noise.white()) * attackDecay(t, 0.001, 0.09 + 0.04 * k);
        }
    }
    // Sheet metal ringing at inharmonic frequencies, damped by the crumple.
    for (int k = 0; k < 30; ++k) {
        const double hz = noise.range(250.f, 4200.f);
        const double tau = noise.range(0.04f, 0.28f);
        const std::size_t start = std::size_t(impacts[k % 3] * rate);
        const float a = noise.range(0.03f, 0.09f);
        for (std::size_t i = start; i < std::min(n, start + std::size_t(6 * tau * rate)); ++i) {
            const double t = double(i - start) / rate;
            out[i] += a * float(std::exp(-t / tau)) * sine(hz * t);
        }
    }
    // Debris settling: sparse little knocks, thinning out.
    for (int k = 0; k < 26; ++k) {
        const std::size_t start = std::size_t((0.15 + 0.9 * std::pow(noise.range(0.f, 1.f), 1.5)) * rate);
        Biquad knock(Biquad::Type::BandPass, noise.range(800.f, 3000.f), 2, rate);
        const float a = noise.range(0.1f, 0.35f);
        for (std::size_t i = start; i < std::min(n, start + std::size_t(0.03 * rate)); ++i)
            out[i] += a * knock.process(noise.white()) * attackDecay(double(i - start) / rate, 0.0005, 0.005);
    }
    // Glass falling: short high pings scattered over the first second.
    for (int k = 0; k < 22; ++k) {
        const double hz = noise.range(2800.f, 7500.f);
        const std::size_t start = std::size_t(noise.range(0.05f, 0.95f) * rate);
        const float a = noise.range(0.04f, 0.12f);
        for (std::size_t i = start; i < std::min(n, start + std::size_t(0.2 * rate)); ++i) {
            const double t = double(i - start) / rate;
            out[i] += a * attackDecay(t, 0.0005, 0.035) * sine(hz * t);
        }
    }
    saturate(out, 1.8f);
    normalize(out, 0.9f);
    fadeEnds(out, rate, 0.0005, 0.3);
    return AudioClip::fromFloat("crash", 1, rate, out);
}

}  // namespace eng
