#pragma once
// Plays one of the siren recordings, picked at random each time it starts.
// An empty list is silence, not a fault.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

class Siren : public eng::Behaviour {
public:
    std::vector<std::shared_ptr<const eng::AudioClip>> a;

    void Play();
    void Stop();

    void Start() override;

private:
    eng::AudioSource* source() const;
};
