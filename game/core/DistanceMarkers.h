#pragma once
// Markers that put a scene object under distance culling on the quality
// manager's once-per-second tick. They have no behaviour of their own.
#include "engine/scene/Component.h"

class DistanceObject : public eng::Component {};         // shown within ObjectDistance
class DistanceObjectMini : public eng::Component {};     // within a third of it
class DistanceObjectMission : public eng::Component {};  // within it, refreshed only in free driving
class DistanceObjectTrack : public eng::Component {
public:
    float DistanceMax = 800.f;
};
