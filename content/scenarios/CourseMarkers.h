#pragma once
// The things a mission asset puts in the world: cones, checkpoint rings,
// stars, the finish pad, the destination beacon and the start line. Each
// comes with its trigger and its behaviour; positions are world metres on
// the ground (y is the ground's height).
#include "engine/core/Math.h"

class CheckWarn;
class Clignote;
class EndMission;
namespace eng {
class GameObject;
class Transform;
}

namespace content::markers {

eng::GameObject* cone(eng::GameObject* parent, const eng::Vec3& ground);
// A ring standing across the course at `centre` (ground), facing along yaw.
CheckWarn* checkpointRing(eng::GameObject* parent, const char* name, const eng::Vec3& ground, float yawDegrees);
eng::GameObject* star(eng::GameObject* parent, const eng::Vec3& ground);
// A square pad with its arrival volume and blinking marker (armed or not).
EndMission* finishPad(eng::GameObject* parent, const eng::Vec3& ground, float yawDegrees, float size, bool armed,
                      const eng::Color& warn);
// A column of falling rings over `ground`, seen from afar.
eng::GameObject* beaconColumn(eng::GameObject* parent, const eng::Vec3& ground, const eng::Color& colour);
// Chequered stripes across a road at `ground`, facing along yaw.
eng::GameObject* startLine(eng::GameObject* parent, const eng::Vec3& ground, float yawDegrees, float width);
// An empty placement the scripts read (the car's start or end spot).
eng::Transform* placement(eng::GameObject* parent, const char* name, const eng::Vec3& position, float yawDegrees);

}  // namespace content::markers
