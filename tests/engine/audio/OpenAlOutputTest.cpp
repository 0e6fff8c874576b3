// The real OpenAL path, on OpenAL Soft's own null driver (no sound card
// needed). It mixes on its own clock, so only facts that do not depend on
// how much time passed are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace {

class OpenAlOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }
    void SetUp() override {
        eng::AudioListener::setPause(false);
        audio = std::make_unique<eng::AudioSystem>();
        if (!audio->audible()) GTEST_SKIP() << "OpenAL Soft's null driver did not open";
        source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
        // 30 s, far longer than the test runs, so the position never wraps.
        source->clip = eng::AudioClip::fromFloat("tone", 1, 8000, std::vector<float>(8000 * 30, 0.2f));
        source->loop = true;
    }
    void TearDown() override {
        eng::AudioListener::setPause(false);
        audio.reset();
    }

    eng::Runtime rt;
    std::unique_ptr<eng::AudioSystem> audio;
    eng::AudioSource* source = nullptr;
};

TEST_F(OpenAlOutput, PlaysSeeksPausesAndStops) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->setTime(10);
    EXPECT_GE(source->time(), 10.f);

    eng::AudioListener::setPause(true);
    rt.runFrames(2, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    const float held = source->time();
    rt.runFrames(2, 0.02f);
    EXPECT_EQ(source->time(), held);

    eng::AudioListener::setPause(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->time(), held);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
}

TEST_F(OpenAlOutput, StartedDuringTheGlobalPauseWaitsAtItsStart) {
    eng::AudioListener::setPause(true);
    source->setTime(5);
    source->Play();
    rt.runFrames(2, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 5.f);
    source->Pause();
    eng::AudioListener::setPause(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 5.f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->time(), 5.f);
}

}  // namespace
