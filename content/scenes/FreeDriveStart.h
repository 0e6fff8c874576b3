#pragma once
// Puts the city into free driving on its first frame: the car at the spawn
// point nearest to where it was saved, handbrake on, controls shown, waiting
// for the first throttle. The mission lifecycle takes this over once it exists.
#include "engine/scene/Behaviour.h"

namespace content {

class FreeDriveStart : public eng::Behaviour {
public:
    void Start() override;
};

}  // namespace content
