#pragma once
// The ears of the scene: sources are heard from the most recently enabled
// active listener's position and facing (from the origin, facing +z, when
// there is none). The statics are the global controls: a pause that holds
// every source where it is, a master volume and a mute.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class AudioListener final : public Behaviour {
public:
    AudioListener();
    ~AudioListener() override;

    // Every source holds its place until unpaused; sources started meanwhile
    // wait too. isPlaying stays true for held sources.
    static void setPause(bool paused);
    static bool isPaused();
    static void setVolume(float volume);  // 0..1
    static float volume();
    static void setMuted(bool muted);  // silences without forgetting the volume
    static bool isMuted();
    // The gain the output applies on top of every source.
    static float effectiveVolume();

    struct Pose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };
    // Where sounds are heard from this frame.
    static Pose currentPose();

    void OnEnable() override;

private:
    long enabledOrder_ = 0;
};

}  // namespace eng
