#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

// A runtime with the silent output and one source on "Speaker".
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        eng::AudioListener::setPause(false);
        eng::AudioListener::setVolume(1);
        eng::AudioListener::setMuted(false);
        speaker = eng::GameObject::Create("Speaker");
        source = speaker->AddComponent<eng::AudioSource>();
        source->clip = clipOfSeconds(2);
    }
    ~AudioFixture() override { eng::AudioListener::setPause(false); }

    // Quiet clips at a low rate keep the tests light; the length is what counts.
    static std::shared_ptr<const eng::AudioClip> clipOfSeconds(float seconds) {
        std::vector<float> samples(std::size_t(seconds * 1000), 0.1f);
        return eng::AudioClip::fromFloat("test", 1, 1000, samples);
    }
    eng::NullAudioBackend& output() { return static_cast<eng::NullAudioBackend&>(audio.backend()); }
    void frames(int n, float dt = 0.1f) { rt.runFrames(n, dt); }

    eng::Runtime rt;
    eng::AudioSystem audio{eng::AudioSystem::Output::Silent};
    eng::GameObject* speaker = nullptr;
    eng::AudioSource* source = nullptr;
};
