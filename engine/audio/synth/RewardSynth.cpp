// Reward sounds: coins, star pickup, win fanfare.
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/synth/Dsp.h"

namespace eng {

namespace {
using namespace synth;

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A struck metal or glass body: partials with their own decay.
void addStrike(std::vector<float>& out, double at, double hz, const double* ratios, const float* gains,
               const double* taus, int count, float gain) {
    const int rate = kSynthRate;
    const std::size_t start = std::size_t(at * rate);
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = double(i - start) / rate;
        float v = 0;
        for (int p = 0; p < count; ++p)
            if (hz * ratios[p] < rate * 0.45) v += gains[p] * attackDecay(t, 0.0008, taus[p]) * sine(hz * ratios[p] * t);
        out[i] += gain * v;
        if (t > 6 * taus[0]) break;
    }
}

// A brass note: a sawtooth whose brightness opens with the attack, with late vibrato.
void addBrass(std::vector<float>& out, double at, double seconds, int note, float gain) {
    const int rate = kSynthRate;
    const std::size_t start = std::size_t(at * rate);
    const std::size_t len = std::size_t((seconds + 0.15) * rate);
    const double hz = midiHz(note);
    Oscillator osc;
    Biquad tone;
    for (std::size_t i = 0; i < len && start + i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double vib = t > 0.25 ? 1 + 0.006 * std::sin(kTwoPi * 5.5 * t) : 1;
        const double inc = hz * vib / rate;
        const float body = sawBlep(osc.advance(hz * vib, rate), inc);
        const double open = std::min(1.0, t / 0.05);
        if (i % 32 == 0) tone.set(Biquad::Type::LowPass, hz * (1.5 + 5 * open), 0.9, rate);
        const float env = t < seconds ? float(std::min(1.0, t / 0.03)) : float(std::exp(-(t - seconds) / 0.05));
        out[start + i] += gain * env * tone.process(body);
    }
}
}  // namespace

std::shared_ptr<AudioClip> synthCoins() {
    // A handful of coins dropped on a counter: bright clinks, thinning out.
    const int rate = kSynthRate;
    std::vector<float> out(std::size_t(1.2 * rate), 0.f);
    Noise noise(0xC014);
    const double ratios[] = {1, 1.58, 2.31, 2.95};
    const float gains[] = {1.f, 0.6f, 0.4f, 0.25f};
    const double taus[] = {0.09, 0.06, 0.035, 0.025};
    double t = 0;
    for (int k = 0; k < 11; ++k) {
        addStrike(out, t, noise.range(2400.f, 3900.f), ratios, gains, taus, 4, 1.f - 0.06f * k);
        t += noise.range(0.03f, 0.05f) + 0.012 * k;
    }
    normalize(out, 0.8f);
    fadeEnds(out, rate, 0, 0.05);
    return AudioClip::fromFloat("coins", 1, rate, out);
}

std::shared_ptr<AudioClip> synthStarPickup() {
    const int rate = kSynthRate;
    std::vector<float> out(std::size_t(1.1 * rate), 0.f);
    // E major arpeggio on a glockenspiel, climbing two octaves.
    const int notes[] = {88, 92, 95, 100, 104};
    const double ratios[] = {1, 2.76, 5.4};
    const float gains[] = {1.f, 0.25f, 0.08f};
    const double taus[] = {0.28, 0.09, 0.04};
    for (int k = 0; k < 5; ++k) addStrike(out, 0.055 * k, midiHz(notes[k]), ratios, gains, taus, 3, 0.8f);
    // Shimmer: airy noise that swells and fades with a fast flutter.
    Noise noise(0x57A8);
    Biquad air(Biquad::Type::BandPass, 6500, 1.5, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const float swell = float(std::sin(std::min(1.0, t / 0.9) * kTwoPi / 2));
        out[i] += 0.5f * swell * (0.6f + 0.4f * sine(28 * t)) * air.process(noise.white());
    }
    normalize(out, 0.8f);
    fadeEnds(out, rate, 0, 0.08);
    return AudioClip::fromFloat("star pickup", 1, rate, out);
}

std::shared_ptr<AudioClip> synthWinFanfare() {
    const int rate = kSynthRate;
    std::vector<float> out(std::size_t(2.9 * rate), 0.f);
    // Ta-ta-ta-taa, ta-taaa in C major, the last note held over the full chord.
    struct Note {
        double at, seconds;
        int note;
    };
    const Note lead[] = {{0.0, 0.12, 67}, {0.15, 0.12, 72}, {0.30, 0.12, 76}, {0.45, 0.38, 79},
                         {0.87, 0.12, 76}, {1.02, 1.45, 84}};
    for (const Note& n : lead) addBrass(out, n.at, n.seconds, n.note, 0.5f);
    for (int note : {60, 64, 67, 72}) addBrass(out, 1.02, 1.45, note, 0.22f);
    // Timpani on the last note and a cymbal over it.
    Noise noise(0xFA4F);
    Biquad cymbal(Biquad::Type::HighPass, 5500, 0.7, rate);
    const std::size_t hit = std::size_t(1.02 * rate);
    for (std::size_t i = hit; i < out.size(); ++i) {
        const double t = double(i - hit) / rate;
        out[i] += 0.7f * attackDecay(t, 0.003, 0.35) * sine(65.4 * t) + 0.25f * attackDecay(t, 0.002, 0.6) * cymbal.process(noise.white());
    }
    normalize(out, 0.85f);
    fadeEnds(out, rate, 0, 0.3);
    return AudioClip::fromFloat("win fanfare", 1, rate, out);
}

}  // namespace eng
