#include "content/freeflight/TrafficLightHead.h"

#include "engine/core/Time.h"

namespace content {

void TrafficLightHead::Update() {
    untilCheck_ -= eng::Time::deltaTime();
    if (untilCheck_ > 0.f || !lanes || junction < 0 || junction >= int(lanes->junctions().size())) return;
    untilCheck_ = 0.25f;
    const traffic::SignalState s = lanes->phaseSignal(junction, phase, eng::Time::time());
    if (s == shown_) return;
    shown_ = s;
    if (auto* r = red.get()) r->setSharedMaterial(s == traffic::SignalState::Green ? off : redOn);
    if (auto* g = green.get()) g->setSharedMaterial(s == traffic::SignalState::Green ? greenOn : off);
}

}  // namespace content
