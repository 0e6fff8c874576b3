#pragma once
// Small signal-processing kit for building clips in code: oscillators,
// filters, envelopes, seeded noise and a looping mix buffer. Mono float,
// nominally -1..1.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace eng::synth {

inline constexpr double kTwoPi = 6.283185307179586;

inline float sine(double cycles) { return float(std::sin(kTwoPi * cycles)); }

// Band-limited sawtooth and pulse (PolyBLEP): no aliasing whistle on the high notes.
float sawBlep(double phase, double increment);
float pulseBlep(double phase, double increment, double duty = 0.5);

// A phase accumulator in cycles.
struct Oscillator {
    double phase = 0;
    double advance(double hz, int rate) {
        const double p = phase;
        phase += hz / rate;
        phase -= std::floor(phase);
        return p;
    }
};

// RBJ biquad.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };
    Biquad() = default;
    Biquad(Type type, double hz, double q, int rate, double gainDb = 0) { set(type, hz, q, rate, gainDb); }
    void set(Type type, double hz, double q, int rate, double gainDb = 0);
    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoother / low-pass.
class OnePole {
public:
    OnePole() = default;
    OnePole(double hz, int rate) { set(hz, rate); }
    void set(double hz, int rate);
    float lowPass(float x) { return y_ = float(y_ + a_ * (x - y_)); }
    float highPass(float x) { return x - lowPass(x); }
    float process(float x) { return lowPass(x); }

private:
    double a_ = 1;
    float y_ = 0;
};

class Noise {
public:
    explicit Noise(std::uint64_t seed) : random_(seed) {}
    float white() { return random_.value01() * 2.f - 1.f; }
    float range(float lo, float hi) { return random_.range(lo, hi); }

private:
    Random random_;
};

// Linear attack, then exponential decay with time constant tau.
inline float attackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / tau));
}

inline float softClip(float x) { return std::tanh(x); }

// A buffer whose end runs into its start: anything mixed past the end wraps
// to the beginning, so ringing tails carry across the loop point and the
// clip loops without a seam.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t frames) : data_(frames, 0.f) {}
    void add(std::size_t frame, float v) { data_[frame % data_.size()] += v; }
    std::size_t size() const { return data_.size(); }
    std::vector<float>& data() { return data_; }

private:
    std::vector<float> data_;
};

// Runs a filter over a loop twice and keeps the second pass, so the filter's
// memory at the loop point is the loop's own end.
template <class Filter>
void filterLoop(std::vector<float>& loop, Filter& f) {
    for (float x : loop) (void)f.process(x);
    for (float& x : loop) x = f.process(x);
}

// Scales so the loudest sample reaches `peak`.
void normalize(std::vector<float>& s, float peak);
// Overdrive by a known amount whatever the level: normalise to 1, then tanh(drive * x).
void saturate(std::vector<float>& s, float drive);
// Short fades at both ends so a one-shot starts and ends on silence.
void fadeEnds(std::vector<float>& s, int rate, double fadeInSeconds, double fadeOutSeconds);

}  // namespace eng::synth
