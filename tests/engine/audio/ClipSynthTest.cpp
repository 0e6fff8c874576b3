#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace {

std::vector<float> samples(const eng::AudioClip& clip) {
    std::vector<float> out;
    out.reserve(clip.pcm().size());
    for (std::int16_t s : clip.pcm()) out.push_back(float(s) / 32767.f);
    return out;
}

float rms(const std::vector<float>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(x[i]) * x[i];
    return float(std::sqrt(sum / double(count)));
}

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const auto w = std::polar(1.0, -2 * M_PI / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Share of a window's energy that sits in its strongest frequency (+-2 bins).
// A bare sine puts nearly all of it there.
float strongestPartialShare(const std::vector<float>& x, std::size_t from, std::size_t n) {
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i) a[i] = (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n))) * x[from + i];
    fft(a);
    std::vector<double> power(n / 2);
    for (std::size_t k = 1; k < n / 2; ++k) power[k] = std::norm(a[k]);
    const std::size_t peak = std::size_t(std::max_element(power.begin(), power.end()) - power.begin());
    double total = 0, near = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        total += power[k];
        if (k + 2 >= peak && k <= peak + 2) near += power[k];
    }
    return total > 0 ? float(near / total) : 1.f;
}

// The same share, averaged over the clip's audible windows.
float meanStrongestPartialShare(const std::vector<float>& x) {
    std::size_t n = 2048;
    while (n > x.size()) n /= 2;
    float loudest = 0;
    for (std::size_t at = 0; at + n <= x.size(); at += n) loudest = std::max(loudest, rms(x, at, n));
    double sum = 0;
    int windows = 0;
    for (std::size_t at = 0; at + n <= x.size(); at += n)
        if (rms(x, at, n) > 0.1f * loudest) {
            sum += strongestPartialShare(x, at, n);
            ++windows;
        }
    return windows ? float(sum / windows) : 1.f;
}

// Fundamental by autocorrelation: the shortest period whose correlation is near the best.
float pitchAt(const std::vector<float>& x, std::size_t from, std::size_t n, float loHz, float hiHz) {
    const int rate = eng::kSynthRate;
    const std::size_t minLag = std::size_t(rate / hiHz), maxLag = std::size_t(rate / loHz) + 1;
    std::vector<double> r(maxLag + 2, 0);
    for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        double num = 0, e0 = 0, e1 = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            num += double(x[i]) * x[i + lag];
            e0 += double(x[i]) * x[i];
            e1 += double(x[i + lag]) * x[i + lag];
        }
        r[lag] = num / std::sqrt(e0 * e1 + 1e-12);
    }
    const double best = *std::max_element(r.begin() + std::ptrdiff_t(minLag), r.end());
    for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag)
        if (r[lag] >= 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return float(rate) / float(lag);
    return 0;
}

class EverySynthClip : public ::testing::TestWithParam<eng::SynthClipInfo> {};

TEST_P(EverySynthClip, IsAudibleUnclippedAndRepeatable) {
    const auto& info = GetParam();
    const auto clip = info.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), eng::kSynthRate);
    EXPECT_GT(clip->length(), 0.04f);
    EXPECT_LT(clip->length(), 20.f);
    const auto x = samples(*clip);
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.5f);   // loud enough to be heard at the game's volumes
    EXPECT_LT(peak, 0.99f);  // headroom: nothing hits full scale
    EXPECT_EQ(info.make()->pcm(), clip->pcm());  // fixed seeds
}

TEST_P(EverySynthClip, IsMoreThanABareTone) {
    // A square wave keeps 81 % in its fundamental, a bare sine all of it.
    EXPECT_LT(meanStrongestPartialShare(samples(*GetParam().make())), 0.9f);
}

TEST_P(EverySynthClip, JoinsWithoutAClick) {
    const auto& info = GetParam();
    const auto x = samples(*info.make());
    if (info.loops) {
        // The step from the last sample back to the first looks like the steps around it.
        const std::size_t w = 256;
        double steps = 0;
        for (std::size_t i = 1; i < w; ++i) {
            steps += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
            const std::size_t j = x.size() - i;
            steps += double(x[j] - x[j - 1]) * (x[j] - x[j - 1]);
        }
        const float typical = float(std::sqrt(steps / double(2 * (w - 1))));
        EXPECT_LE(std::fabs(x.front() - x.back()), 4 * typical + 1e-3f);
    } else {
        // One-shots start and end on silence.
        EXPECT_LT(std::fabs(x.front()), 0.02f);
        EXPECT_LT(std::fabs(x.back()), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, EverySynthClip, ::testing::ValuesIn(eng::synthCatalog().begin(), eng::synthCatalog().end()),
                         [](const auto& p) { return std::string(p.param.name); });

struct SirenCase {
    const char* name;
    std::shared_ptr<eng::AudioClip> (*make)();
    float window;        // seconds over which the pitch is compared
    float minSwing;      // Hz the pitch must move within one window somewhere
    float maxSwing;      // Hz it may move within any window
};

TEST(SirenSynth, SweepsBetweenSixHundredAndFourteenHundredHertz) {
    const SirenCase cases[] = {
        {"wail", eng::synthSirenWail, 0.5f, 150, 400},    // slow: never more than 400 Hz in half a second
        {"yelp", eng::synthSirenYelp, 0.31f, 650, 1000},  // fast: the full swing about three times a second
    };
    for (const SirenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto x = samples(*c.make());
        const std::size_t hop = 256, n = 768;
        std::vector<float> track;
        for (std::size_t at = 0; at + n + 64 < x.size(); at += hop) track.push_back(pitchAt(x, at, n, 450, 1700));
        const auto [lo, hi] = std::minmax_element(track.begin(), track.end());
        EXPECT_LT(*lo, 760.f);
        EXPECT_GT(*lo, 560.f);
        EXPECT_GT(*hi, 1300.f);
        EXPECT_LT(*hi, 1600.f);
        const std::size_t span = std::size_t(c.window * eng::kSynthRate / hop);
        float biggest = 0;
        for (std::size_t i = 0; i + span < track.size(); ++i) {
            const auto [a, b] = std::minmax_element(track.begin() + std::ptrdiff_t(i), track.begin() + std::ptrdiff_t(i + span));
            biggest = std::max(biggest, *b - *a);
        }
        EXPECT_GT(biggest, c.minSwing);
        EXPECT_LT(biggest, c.maxSwing);
    }
}

TEST(EngineSynth, RumblesBelowTwoHundredHertz) {
    const auto x = samples(*eng::synthEngineLoop());
    // The firing rate shows as the period of the sound.
    const float hz = pitchAt(x, 2000, 4096, 30, 200);
    EXPECT_NEAR(hz, 48.f, 3.f);
}

TEST(MusicSynth, IsEightBarsWithABeat) {
    const auto clip = eng::synthMenuMusicLoop();
    const double beat = 60.0 / 112;
    EXPECT_NEAR(clip->length(), 32 * beat, 0.01);
    // Loudness in 10 ms steps repeats with the beat much more than off it.
    const auto x = samples(*clip);
    const std::size_t step = eng::kSynthRate / 100;
    std::vector<float> env;
    for (std::size_t at = 0; at + step <= x.size(); at += step) env.push_back(rms(x, at, step));
    auto correlation = [&](std::size_t lag) {
        double mean = 0;
        for (float e : env) mean += e;
        mean /= double(env.size());
        double num = 0, den = 0;
        for (std::size_t i = 0; i < env.size(); ++i) {
            const double a = env[i] - mean, b = env[(i + lag) % env.size()] - mean;
            num += a * b;
            den += a * a;
        }
        return num / den;
    };
    const std::size_t onBeat = std::size_t(std::lround(beat * 100));
    EXPECT_GT(correlation(onBeat), correlation(onBeat * 3 / 8) + 0.2);
}

}  // namespace
