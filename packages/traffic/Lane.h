#pragma once
// One driveable lane: an ordered list of points in driving direction. Lanes
// inside a junction ("connectors") join the end of one road lane to the
// start of another; they carry the junction's control.
#include <vector>

#include "engine/core/Math.h"

namespace traffic {

enum class TurnKind { Straight, Left, Right, TurnAround };

struct Lane {
    std::vector<eng::Vec3> points;
    std::vector<float> cumulative;     // arc length at each point
    float maxSpeed = 13.9f;            // m/s the lane is built for
    float navigationMaxSpeed = 1000;   // the per-point value cars may read as their navigation cap
    std::vector<int> next;             // lanes that may follow this one
    std::vector<int> previous;
    int edge = -1;                     // road edge this lane belongs to (-1 for connectors)
    int junction = -1;                 // junction this connector crosses (-1 for road lanes)
    int signalPhase = -1;              // light phase that lets this connector go; -1 = no light
    bool yields = false;               // connector from a minor approach at an uncontrolled junction
    TurnKind turn = TurnKind::Straight;

    float length() const { return cumulative.empty() ? 0.f : cumulative.back(); }
    bool isConnector() const { return junction >= 0; }
};

enum class JunctionControl { Plain, RightOfWay, TrafficLights };

struct Junction {
    eng::Vec3 center{};
    float radius = 8.f;                 // lanes stop this far from the centre
    JunctionControl control = JunctionControl::Plain;
    float greenSeconds = 14.f;
    float clearanceSeconds = 2.f;       // all-red between phases
    float phaseOffset = 0.f;            // staggers neighbouring lights
    std::vector<int> connectors;        // lanes inside this junction
    std::vector<std::vector<bool>> conflicts;  // [i][j] over `connectors`: paths cross or merge

    float cycleSeconds() const { return 2.f * (greenSeconds + clearanceSeconds); }
};

// A place on a lane.
struct LanePosition {
    int lane = -1;
    float along = 0.f;
    eng::Vec3 point{};
    eng::Vec3 direction{0, 0, 1};
    float distance = 0.f;  // from the query point, when this answers a query
    bool valid() const { return lane >= 0; }
};

}  // namespace traffic
