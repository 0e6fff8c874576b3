#include "engine/audio/synth/Dsp.h"

#include <algorithm>

namespace eng::synth {

namespace {
// Correction around a discontinuity at phase 0, t in cycles.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

float sawBlep(double phase, double dt) { return float(2 * phase - 1 - polyBlep(phase, dt)); }

float pulseBlep(double phase, double dt, double duty) {
    double v = phase < duty ? 1 : -1;
    v += polyBlep(phase, dt);
    double shifted = phase - duty;
    if (shifted < 0) shifted += 1;
    v -= polyBlep(shifted, dt);
    return float(v);
}

void Biquad::set(Type type, double hz, double q, int rate, double gainDb) {
    hz = std::clamp(hz, 10.0, rate * 0.49);
    const double w = kTwoPi * hz / rate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2 * q);
    double b0, b1, b2, a0, a1, a2;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::BandPass:  // 0 dB peak gain
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Peak:
        default: {
            const double a = std::pow(10.0, gainDb / 40);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float xf) {
    const double x = xf;
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return float(y);
}

void OnePole::set(double hz, int rate) { a_ = 1 - std::exp(-kTwoPi * hz / rate); }

void normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

void saturate(std::vector<float>& s, float drive) {
    normalize(s, 1.f);
    for (float& v : s) v = softClip(drive * v);
}

void fadeEnds(std::vector<float>& s, int rate, double in, double out) {
    const std::size_t nIn = std::min(s.size(), std::size_t(in * rate));
    const std::size_t nOut = std::min(s.size(), std::size_t(out * rate));
    for (std::size_t i = 0; i < nIn; ++i) s[i] *= float(i) / float(nIn);
    for (std::size_t i = 0; i < nOut; ++i) s[s.size() - 1 - i] *= float(i) / float(nOut);
}

}  // namespace eng::synth
