#pragma once
// What the escorted car drives by: its route, an ordered list of waypoint
// placements, and the brake zones along it, trigger volumes that each carry
// the speed (km/h) to enter them at. The driver reads only these.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class EscortWaypointContainer : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> waypoints;
};

// On an object with trigger colliders (on it or on its children: a zone may
// follow a corner in several boxes). A target of 0 or less stops the car.
class EscortBrakeZone : public eng::Behaviour {
public:
    float targetSpeed = 50;
};
