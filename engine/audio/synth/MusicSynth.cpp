// The menu's music: a I-V-vi-IV progression with pad, bass, arpeggio and a
// light beat. Every note is mixed into a loop buffer, so release tails and
// echoes of the last bar ring on into the first.
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/synth/Dsp.h"

namespace eng {

namespace {
using namespace synth;

constexpr int kRate = kSynthRate;
constexpr int kBars = 8;
const std::size_t kBeat = std::size_t(std::lround(kRate * 60.0 / 112));
const std::size_t kEighth = kBeat / 2;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Chord {
    int bass;         // MIDI note of the root, low
    int voicing[3];   // close voicing around middle C, moving as little as possible
};
const Chord kProgression[kBars] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};

void addPad(LoopBuffer& out, std::size_t start, std::size_t length, int note) {
    const std::size_t release = std::size_t(0.35 * kRate);
    for (double detune : {-0.07, 0.07}) {
        const double hz = midiHz(note + detune);
        Oscillator osc;
        for (std::size_t i = 0; i < length + release; ++i) {
            const double t = double(i) / kRate;
            float env = float(std::min(1.0, t / 0.08));
            if (i >= length) env *= float(std::exp(-double(i - length) / kRate / 0.1));
            out.add(start + i, 0.07f * env * sawBlep(osc.advance(hz, kRate), hz / kRate));
        }
    }
}

void addBass(LoopBuffer& out, std::size_t start, int note) {
    const double hz = midiHz(note);
    OnePole warm(520, kRate);
    Oscillator osc;
    for (std::size_t i = 0; i < kEighth + kEighth / 2; ++i) {
        const double t = double(i) / kRate;
        const double p = osc.advance(hz, kRate);
        const float v = sine(p) + 0.35f * warm.lowPass(sawBlep(p, hz / kRate));
        out.add(start + i, 0.32f * attackDecay(t, 0.004, 0.16) * v);
    }
}

void addPluck(LoopBuffer& out, std::size_t start, int note, float gain) {
    const double hz = midiHz(note);
    Oscillator osc;
    OnePole soft(2600, kRate);
    for (std::size_t i = 0; i < std::size_t(0.5 * kRate); ++i) {
        const double t = double(i) / kRate;
        const float v = soft.lowPass(pulseBlep(osc.advance(hz, kRate), hz / kRate, 0.3));
        out.add(start + i, gain * attackDecay(t, 0.002, 0.12) * v);
    }
}

void addKick(LoopBuffer& out, std::size_t start) {
    double phase = 0;
    for (std::size_t i = 0; i < std::size_t(0.35 * kRate); ++i) {
        const double t = double(i) / kRate;
        phase += (45 + 85 * std::exp(-t / 0.03)) / kRate;
        out.add(start + i, 0.55f * attackDecay(t, 0.001, 0.11) * sine(phase));
    }
}

void addSnare(LoopBuffer& out, std::size_t start, Noise& noise, float gain) {
    Biquad crack(Biquad::Type::BandPass, 2200, 0.6, kRate);
    for (std::size_t i = 0; i < std::size_t(0.25 * kRate); ++i) {
        const double t = double(i) / kRate;
        const float v = 0.8f * attackDecay(t, 0.001, 0.07) * crack.process(noise.white()) +
                        0.3f * attackDecay(t, 0.001, 0.04) * sine(190 * t);
        out.add(start + i, gain * v);
    }
}

void addHat(LoopBuffer& out, std::size_t start, Noise& noise, double tau, float gain) {
    Biquad sizzle(Biquad::Type::HighPass, 7000, 0.7, kRate);
    for (std::size_t i = 0; i < std::size_t(6 * tau * kRate); ++i) {
        const double t = double(i) / kRate;
        out.add(start + i, gain * attackDecay(t, 0.0005, tau) * sizzle.process(noise.white()));
    }
}

std::vector<float> menuMusicSamples() {
    const std::size_t bar = 4 * kBeat;
    LoopBuffer pad(kBars * bar), band(kBars * bar);
    Noise noise(0x3E7);
    // Bass rhythm in eighths: semitones above the root, or -1 for a rest.
    const int bassLine[8] = {0, -1, 0, 12, 7, -1, 0, 12};
    // Arpeggio over the voicing, an octave up.
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int b = 0; b < kBars; ++b) {
        const Chord& c = kProgression[b];
        const std::size_t at = std::size_t(b) * bar;
        for (int note : c.voicing) addPad(pad, at, bar, note);
        for (int e = 0; e < 8; ++e) {
            const std::size_t t = at + std::size_t(e) * kEighth;
            if (bassLine[e] >= 0) addBass(band, t, c.bass + bassLine[e]);
            addPluck(band, t, c.voicing[arp[e]] + 12, e % 2 ? 0.09f : 0.12f);
            addHat(band, t, noise, e == 7 ? 0.09 : 0.02, e % 2 ? 0.12f : 0.18f);
        }
        addKick(band, at);
        addKick(band, at + 2 * kBeat);
        addKick(band, at + 2 * kBeat + kEighth);
        addSnare(band, at + kBeat, noise, 1);
        addSnare(band, at + 3 * kBeat, noise, 1);
        if (b == kBars - 1)  // a small fill back into the top
            for (int s = 1; s < 4; ++s) addSnare(band, at + 3 * kBeat + std::size_t(s) * kEighth / 2, noise, 0.5f);
    }
    Biquad padTone(Biquad::Type::LowPass, 1500, 0.7, kRate);
    filterLoop(pad.data(), padTone);
    // A dotted-eighth echo on everything but the drums' low end keeps it airy.
    LoopBuffer out(pad.size());
    const std::size_t echo = 3 * kEighth / 2;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float v = pad.data()[i] + band.data()[i];
        out.add(i, v);
        out.add(i + echo, 0.22f * v);
        out.add(i + 2 * echo, 0.1f * v);
    }
    saturate(out.data(), 1.2f);
    normalize(out.data(), 0.8f);
    return std::move(out.data());
}
}  // namespace

std::shared_ptr<AudioClip> synthMenuMusicLoop() {
    // Seventeen seconds of music take longer to make than a scene takes to
    // build: a worker makes them while the menu opens, once per process.
    static const std::shared_ptr<AudioClip> clip =
        AudioClip::fromFloatInBackground("menu music", 1, kRate, std::size_t(kBars) * 4 * kBeat, menuMusicSamples);
    return clip;
}

}  // namespace eng
