#pragma once
// A sound player on a scene object. Set the fields, then Play. Fields take
// effect at once on Play and otherwise from the next frame on.
//
// Like the engine the game was written against: playOnAwake (on by default)
// plays the clip whenever the source becomes enabled; disabling the source or
// its object stops it; Play restarts a playing or paused source from the
// start, or starts a stopped one at the time set with setTime; Stop rewinds.
// Inside a scene build or prefab the source is enabled once the build is
// done, so a clip set there plays on awake; a source added outside a build is
// enabled at AddComponent, before it has a clip: call Play.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class AudioSource final : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;        // 0..1
    float pitch = 1;         // playback rate, 0..3; a pitch of 2 plays an octave up in half the time
    bool loop = false;
    float spatialBlend = 0;  // 0: heard the same everywhere; 1: placed in the world
    bool playOnAwake = true;
    bool mute = false;
    float minDistance = 1;   // full loudness within this distance (spatial only)
    float maxDistance = 500;

    AudioSource();
    ~AudioSource() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing, or held by the global pause; false once paused, stopped or run out.
    bool isPlaying() const;
    // Play position in seconds (0 when stopped, unless setTime chose a start).
    float time() const;
    void setTime(float seconds);
    // Plays a clip over whatever the source plays, once, at volume x scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;

    // --- for the AudioSystem ------------------------------------------------
    // Every source alive when the walk starts, without copying the list: one
    // destroyed during the walk leaves a hole that is closed after it, and one
    // made during it waits for the next walk.
    template <class F>
    static void forEach(F&& f) {
        const Walk walk;
        const std::vector<AudioSource*>& v = all();
        const std::size_t n = v.size();
        for (std::size_t i = 0; i < n; ++i)
            if (AudioSource* s = v[i]) f(*s);
    }
    void sync(AudioBackend& out, const AudioListener::Pose& ears);
    void releaseVoices(AudioBackend& out);

private:
    struct Walk {
        Walk();
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };
    static std::vector<AudioSource*>& all();
    static int walks_;        // forEach calls running (one may nest in another)
    static bool hasHoles_;    // sources destroyed during a walk, still listed as null
    AudioBackend* output() const;
    bool ensureVoice(AudioBackend& out);
    VoiceParams params(const AudioListener::Pose& ears, float volumeScale) const;
    void warnOnce(unsigned bit, const std::string& message);

    VoiceId voice_ = 0;
    std::shared_ptr<const AudioClip> voiceClip_;  // what the voice was last given
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
    float startAt_ = 0;  // where the next Play of a stopped source begins
    VoiceState silentState_ = VoiceState::Stopped;  // the state kept while there is no AudioSystem
    unsigned warned_ = 0;
};

}  // namespace eng
