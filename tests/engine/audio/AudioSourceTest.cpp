#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using eng::AudioListener;
using eng::AudioSource;

namespace {

// A script of frames against a 2 s clip, with the play position and state expected at the end.
struct PlayCase {
    const char* name;
    bool loop;
    float pitch;
    std::function<void(AudioSource&, std::function<void(int)>)> script;  // gets a "run n frames of 0.1 s"
    float time;
    bool playing;
};

class PlayPosition : public AudioFixture, public ::testing::WithParamInterface<PlayCase> {};

const PlayCase kPlayCases[] = {
    {"advances with real time", false, 1, [](AudioSource& s, auto run) { s.Play(); run(5); }, 0.5f, true},
    {"runs out and rewinds", false, 1, [](AudioSource& s, auto run) { s.Play(); run(21); }, 0, false},
    {"loops round", true, 1, [](AudioSource& s, auto run) { s.Play(); run(25); }, 0.5f, true},
    {"pitch two plays twice as fast", false, 2, [](AudioSource& s, auto run) { s.Play(); run(5); }, 1.0f, true},
    {"pitch two ends in half the time", false, 2, [](AudioSource& s, auto run) { s.Play(); run(11); }, 0, false},
    {"own pause holds", false, 1,
     [](AudioSource& s, auto run) { s.Play(); run(3); s.Pause(); run(10); }, 0.3f, false},
    {"unpause continues", false, 1,
     [](AudioSource& s, auto run) { s.Play(); run(3); s.Pause(); run(10); s.UnPause(); run(2); }, 0.5f, true},
    {"stop rewinds", false, 1, [](AudioSource& s, auto run) { s.Play(); run(3); s.Stop(); run(1); }, 0, false},
    {"play restarts a playing source", false, 1,
     [](AudioSource& s, auto run) { s.Play(); run(8); s.Play(); run(1); }, 0.1f, true},
    {"set time before play chooses the start", false, 1,
     [](AudioSource& s, auto run) { s.setTime(1.2f); s.Play(); run(2); }, 1.4f, true},
    {"set time while playing seeks", false, 1,
     [](AudioSource& s, auto run) { s.Play(); run(2); s.setTime(1.5f); run(1); }, 1.6f, true},
    {"global pause holds but still counts as playing", false, 1,
     [](AudioSource& s, auto run) { s.Play(); run(4); AudioListener::setPause(true); run(30); }, 0.4f, true},
    {"global pause lifted continues", false, 1,
     [](AudioSource& s, auto run) {
         s.Play(); run(4); AudioListener::setPause(true); run(30); AudioListener::setPause(false); run(2);
     }, 0.6f, true},
    {"started during the global pause waits", false, 1,
     [](AudioSource& s, auto run) { AudioListener::setPause(true); s.Play(); run(10); }, 0, true},
    {"own pause survives the global pause", false, 1,
     [](AudioSource& s, auto run) {
         s.Play(); run(2); s.Pause(); AudioListener::setPause(true); run(2); AudioListener::setPause(false); run(2);
     }, 0.2f, false},
    {"stopped game clock does not stop sound", false, 1,
     [](AudioSource& s, auto run) { eng::Time::setTimeScale(0); s.Play(); run(5); eng::Time::setTimeScale(1); }, 0.5f, true},
};

TEST_P(PlayPosition, OnTheNullOutput) {
    const PlayCase& c = GetParam();
    source->loop = c.loop;
    source->pitch = c.pitch;
    c.script(*source, [this](int n) { frames(n); });
    EXPECT_NEAR(source->time(), c.time, 1e-3f);
    EXPECT_EQ(source->isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(AudioSource, PlayPosition, ::testing::ValuesIn(kPlayCases), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(AudioFixture, DisablingTheObjectStopsAndPlayOnAwakeStartsAgain) {
    source->loop = true;
    source->Play();
    frames(3);
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    speaker->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0, 1e-6f);
    source->playOnAwake = false;
    speaker->SetActive(false);
    speaker->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, SceneBuiltSourcePlaysOnAwake) {
    rt.registerScene("Room", 0, [] {
        auto* s = eng::GameObject::Create("Radio")->AddComponent<AudioSource>();
        s->clip = clipOfSeconds(1);
        s->loop = true;
    });
    rt.loadSceneNow("Room");
    frames(2);
    auto* radio = eng::GameObject::Find("Radio")->GetComponent<AudioSource>();
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_NEAR(radio->time(), 0.2f, 1e-3f);
}

TEST_F(AudioFixture, DestroyedSourcesGiveTheirVoicesBack) {
    source->Play();
    source->PlayOneShot(clipOfSeconds(1));
    EXPECT_EQ(output().voiceCount(), 2u);
    eng::Destroy(speaker);
    frames(1);
    EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(AudioFixture, OneShotsOverlapAndAreDroppedWhenDone) {
    source->loop = true;
    source->Play();
    source->PlayOneShot(clipOfSeconds(0.3f), 0.5f);
    source->PlayOneShot(clipOfSeconds(0.3f), 0.5f);
    frames(1);
    EXPECT_EQ(output().voiceCount(), 3u);
    EXPECT_TRUE(source->isPlaying());
    frames(4);
    EXPECT_EQ(output().voiceCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, AssigningAnotherClipStopsTheOldOne) {
    source->loop = true;
    source->Play();
    frames(2);
    source->clip = clipOfSeconds(1);
    frames(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    frames(1);
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
}

TEST_F(AudioFixture, LoudnessFollowsVolumeMuteAndTheListener) {
    source->volume = 0.47f;
    source->Play();
    frames(1);
    const eng::VoiceParams* p = output().params(1);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->gain, 0.47f);
    source->mute = true;
    frames(1);
    EXPECT_FLOAT_EQ(output().params(1)->gain, 0.f);

    AudioListener::setVolume(0.5f);
    EXPECT_FLOAT_EQ(output().masterGain(), 0.5f);
    AudioListener::setMuted(true);
    EXPECT_FLOAT_EQ(output().masterGain(), 0.f);
    AudioListener::setMuted(false);
    EXPECT_FLOAT_EQ(output().masterGain(), 0.5f);  // the volume was kept
}

TEST_F(AudioFixture, SpatialSourcesAreHeardFromTheListener) {
    auto* ears = eng::GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    ears->transform().setPosition({0, 0, 10});
    ears->transform().setEulerAngles({0, 90, 0});  // facing +x
    speaker->transform().setPosition({10, 2, 10});  // 10 m straight ahead, 2 m up
    struct Case {
        float blend;
        bool spatial;
        eng::Vec3 relative;
    };
    const Case cases[] = {{0, false, {0, 0, 0}}, {1, true, {0, 2, 10}}, {0.5f, true, {0, 1, 5}}};
    source->loop = true;
    source->Play();
    for (const Case& c : cases) {
        source->spatialBlend = c.blend;
        frames(1);
        const eng::VoiceParams* p = output().params(1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->spatial, c.spatial) << c.blend;
        EXPECT_NEAR(p->position.x, c.relative.x, 1e-4f) << c.blend;
        EXPECT_NEAR(p->position.y, c.relative.y, 1e-4f) << c.blend;
        EXPECT_NEAR(p->position.z, c.relative.z, 1e-4f) << c.blend;
    }
}

TEST_F(AudioFixture, BadValuesAreLoggedOnceAndPlaySafely) {
    eng::LogCapture log;
    source->pitch = std::nanf("");
    source->Play();
    frames(3);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);  // normal pitch
    EXPECT_EQ(log.count("pitch is NaN"), 1);

    source->setTime(-4);
    source->setTime(99);
    EXPECT_EQ(log.count("time"), 1);

    auto* silent = eng::GameObject::Create("Mute")->AddComponent<AudioSource>();
    silent->Play();
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_EQ(log.count("Play without a clip"), 1);
}

TEST(AudioWithoutSystem, SourcesKeepTheirStateSilently) {
    eng::Runtime rt;
    auto* s = eng::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    std::vector<float> samples(1000, 0.f);
    s->clip = eng::AudioClip::fromFloat("c", 1, 1000, samples);
    s->Play();
    rt.runFrames(3, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystemLifetime, SilentOutputSaysSoOnce) {
    eng::Runtime rt;
    eng::LogCapture log;
    eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
    EXPECT_FALSE(audio.audible());
    EXPECT_EQ(log.count("sound is silent"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioSystemLifetime, SourcesOutlivingTheSystemAreSafe) {
    eng::Runtime rt;
    auto* s = eng::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    std::vector<float> samples(1000, 0.f);
    s->clip = eng::AudioClip::fromFloat("c", 1, 1000, samples);
    {
        eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
        s->Play();
        rt.runFrames(2, 0.1f);
        EXPECT_TRUE(s->isPlaying());
    }
    rt.runFrames(2, 0.1f);
    s->Stop();
    eng::Destroy(s->gameObject());
    rt.runFrames(1, 0.1f);
}

}  // namespace

namespace {

// Every source alive when a walk starts is visited once, even when sources die
// or are born during the walk; the dead are never reached.
TEST_F(AudioFixture, WalkSurvivesSourcesDestroyedAndMadeDuringIt) {
    std::vector<std::unique_ptr<AudioSource>> extra;
    for (int i = 0; i < 4; ++i) extra.push_back(std::make_unique<AudioSource>());
    std::vector<const AudioSource*> seen;
    std::unique_ptr<AudioSource> born;
    AudioSource* doomed = extra[2].get();
    AudioSource::forEach([&](AudioSource& s) {
        seen.push_back(&s);
        if (&s == extra[1].get()) {
            extra[2].reset();  // not yet visited
            extra[0].reset();  // already visited
            AudioSource::forEach([&](AudioSource& inner) { EXPECT_NE(&inner, doomed); });  // a nested walk
            born = std::make_unique<AudioSource>();
        }
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), doomed), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), born.get()), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), extra[3].get()), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), source), 1);

    // The next walk sees the survivors and the newcomer, each once.
    seen.clear();
    AudioSource::forEach([&](AudioSource& s) { seen.push_back(&s); });
    for (const AudioSource* s : {static_cast<const AudioSource*>(source), static_cast<const AudioSource*>(extra[1].get()),
                                 static_cast<const AudioSource*>(extra[3].get()), static_cast<const AudioSource*>(born.get())})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), s), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), nullptr), 0);
    // And the output keeps running with them.
    frames(2);
}

}  // namespace
