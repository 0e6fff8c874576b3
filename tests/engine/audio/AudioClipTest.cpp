#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

TEST(AudioClip, RejectsWhatCannotPlay) {
    struct Case {
        const char* what;
        int channels, frequency;
        std::size_t samples;
        std::size_t frames;
        const char* log;
    };
    const Case cases[] = {
        {"mono", 1, 22050, 22050, 22050, nullptr},
        {"stereo", 2, 44100, 882, 441, nullptr},
        {"three channels", 3, 44100, 300, 0, "channels"},
        {"rate too low", 1, 100, 300, 0, "sample rate"},
        {"rate too high", 1, 400000, 300, 0, "sample rate"},
        {"half a stereo frame", 2, 8000, 5, 2, "whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        auto clip = eng::AudioClip::fromPcm16("x", c.channels, c.frequency, std::vector<std::int16_t>(c.samples, 7));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_EQ(log.lines().size(), c.log ? 1u : 0u);
        if (c.log) {
            EXPECT_EQ(log.count(c.log), 1);
        }
    }
}

TEST(AudioClip, LengthIsFramesOverRate) {
    auto clip = eng::AudioClip::fromPcm16("x", 2, 8000, std::vector<std::int16_t>(2 * 12000, 0));
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
}

TEST(AudioClip, FloatsAreClippedAndNanIsSilence) {
    const std::vector<float> in{0.f, 0.5f, -1.f, 3.f, -7.f, std::nanf("")};
    auto clip = eng::AudioClip::fromFloat("x", 1, 8000, in);
    const std::vector<std::int16_t> expected{0, 16384, -32767, 32767, -32767, 0};
    EXPECT_EQ(clip->pcm(), expected);
}

TEST(AudioClip, EveryClipHasItsOwnId) {
    auto a = eng::AudioClip::fromPcm16("a", 1, 8000, {1, 2});
    auto b = eng::AudioClip::fromPcm16("a", 1, 8000, {1, 2});
    EXPECT_NE(a->id(), b->id());
}

TEST(AudioClip, ABackgroundClipKnowsItsSizeAtOnceAndItsSamplesWhenRead) {
    struct Case {
        const char* what;
        int channels, frequency;
        std::size_t frames;
        std::size_t made;  // samples the maker returns
        std::size_t expectFrames;
        const char* log;
    };
    const Case cases[] = {
        {"as declared", 1, 8000, 4, 4, 4, nullptr},
        {"stereo", 2, 8000, 3, 6, 3, nullptr},
        {"the maker falls short: silence after", 1, 8000, 6, 4, 6, "cut or silent"},
        {"the maker makes too much: cut", 1, 8000, 2, 5, 2, "cut or silent"},
        {"three channels", 3, 8000, 4, 12, 0, "channels"},
        {"rate out of range", 1, 10, 4, 4, 0, "sample rate"},
        {"no frames", 1, 8000, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        const std::size_t made = c.made;
        auto clip = eng::AudioClip::fromFloatInBackground("bg", c.channels, c.frequency, c.frames, [made] {
            std::vector<float> v(made);
            for (std::size_t i = 0; i < made; ++i) v[i] = 0.5f;
            return v;
        });
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frames(), c.expectFrames) << "known before the samples are";
        ASSERT_EQ(clip->pcm().size(), c.expectFrames * std::size_t(clip->channels()));
        EXPECT_TRUE(clip->ready());
        const std::size_t real = std::min(c.made, clip->pcm().size());
        for (std::size_t i = 0; i < clip->pcm().size(); ++i) EXPECT_EQ(clip->pcm()[i], i < real ? 16384 : 0) << i;
        EXPECT_EQ(log.lines().size(), c.log ? 1u : 0u);
        if (c.log) {
            EXPECT_EQ(log.count(c.log), 1);
        }
    }
}

}  // namespace
