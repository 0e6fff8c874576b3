// Sirens: a rich, horn-filtered tone whose pitch follows a sweep, plus the
// echoes of a street, so it sounds recorded rather than generated.
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/synth/Dsp.h"

namespace eng {

namespace {
using namespace synth;

// Loudness of harmonics 1..8: a driver pushed into a horn is square-ish, so odd ones dominate.
constexpr float kHarmonics[] = {1.f, 0.45f, 0.55f, 0.25f, 0.33f, 0.15f, 0.2f, 0.08f};

std::shared_ptr<AudioClip> renderSiren(const char* name, std::vector<double> hz) {
    const int rate = kSynthRate;
    const std::size_t n = hz.size();
    // Whole cycles over the loop, or the wrap would click.
    double cycles = 0;
    for (double f : hz) cycles += f / rate;
    const double fit = std::round(cycles) / cycles;
    std::vector<float> tone(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double f = hz[i] * fit;
        // sin(k x) by the Chebyshev recurrence: one sin and cos a sample instead of eight.
        const double s1 = std::sin(kTwoPi * phase), c2 = 2 * std::cos(kTwoPi * phase);
        double prev = 0, cur = s1, v = 0;
        for (int k = 1; k <= 8 && k * f < rate * 0.45; ++k) {
            v += kHarmonics[k - 1] * cur;
            const double next = c2 * cur - prev;
            prev = cur;
            cur = next;
        }
        tone[i] = float(v);
        phase += f / rate;
        phase -= std::floor(phase);
    }
    Biquad low(Biquad::Type::HighPass, 380, 0.7, rate);
    Biquad horn(Biquad::Type::Peak, 1900, 0.9, rate, 7);
    Biquad top(Biquad::Type::LowPass, 6500, 0.7, rate);
    filterLoop(tone, low);
    filterLoop(tone, horn);
    saturate(tone, 1.5f);
    filterLoop(tone, top);
    // Reflections off the buildings either side.
    struct Echo {
        double delay;
        float gain;
    };
    const Echo echoes[] = {{0.043, 0.32f}, {0.097, 0.2f}, {0.181, 0.12f}, {0.29, 0.07f}};
    LoopBuffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.add(i, tone[i]);
        for (const Echo& e : echoes) out.add(i + std::size_t(e.delay * rate), e.gain * tone[i]);
    }
    normalize(out.data(), 0.85f);
    return AudioClip::fromFloat(name, 1, rate, out.data());
}
}  // namespace

std::shared_ptr<AudioClip> synthSirenWail() {
    // One sweep: a quick spin-up that slows toward the top, then a long fall.
    const double period = 4.2, rise = 0.42, lo = 600, hi = 1400;
    const std::size_t n = std::size_t(period * kSynthRate);
    std::vector<double> hz(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = double(i) / double(n);
        const double shape = u < rise ? 1 - std::pow(1 - u / rise, 2) : 1 - std::pow((u - rise) / (1 - rise), 1.6);
        hz[i] = lo + (hi - lo) * shape;
    }
    return renderSiren("siren wail", std::move(hz));
}

std::shared_ptr<AudioClip> synthSirenYelp() {
    // The same sweep at about three a second; twelve of them make the loop.
    const double period = 0.31, lo = 700, hi = 1500;
    const int sweeps = 12;
    const std::size_t perSweep = std::size_t(period * kSynthRate);
    std::vector<double> hz(perSweep * sweeps);
    for (std::size_t i = 0; i < hz.size(); ++i) {
        const double u = double(i % perSweep) / double(perSweep);
        hz[i] = lo + (hi - lo) * (0.5 - 0.5 * std::cos(kTwoPi * u));
    }
    return renderSiren("siren yelp", std::move(hz));
}

}  // namespace eng
