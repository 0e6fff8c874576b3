#pragma once
// The lenses of one signal head follow its junction's light phase in the
// lane graph, so what a driver sees is what the traffic obeys. Checked a few
// times a second: a phase lasts many seconds.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "packages/traffic/LaneGraph.h"

namespace content {

class TrafficLightHead : public eng::Behaviour {
public:
    const traffic::LaneGraph* lanes = nullptr;  // the city's, alive for the process
    int junction = -1;
    int phase = 0;
    eng::Ref<eng::MeshRenderer> red, green;
    std::shared_ptr<eng::Material> redOn, greenOn, off;

    void Update() override;
    traffic::SignalState shown() const { return shown_; }

private:
    float untilCheck_ = 0.f;
    traffic::SignalState shown_ = traffic::SignalState::NoSignal;
};

}  // namespace content
