#pragma once
// Builds the escort asset of one route in the current creation batch; null
// (logged) when the city has no such route or the route has no way to drive.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildEscortMission(int route);

// A stretch of a route that asks for a lower speed: waypoints [first, last].
struct EscortBrakeStretch {
    int first = 0, last = 0;
    float targetSpeed = 0;  // km/h
};
// Where the route turns hard enough to brake for, from the waypoints alone.
std::vector<EscortBrakeStretch> escortBrakeStretches(const std::vector<eng::Vec3>& waypoints);

}  // namespace content
