#pragma once
// The civilian car models as data: proportions, running gear and paints.
// Lengths in metres; a car faces +z, x is its right, y = 0 the ground at rest.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

enum class TrafficCarShape { Saloon, Hatchback, Taxi, Van, Pickup, Bus };

struct TrafficCarModel {
    const char* name;          // asset "trafficcar/<name>"
    TrafficCarShape shape;
    float length, width;
    float sillY, beltY, roofY;  // underside of the hull, top of the hull, top of the roof
    float cabinFrontZ, cabinRearZ;
    float wheelRadius, wheelWidth, frontAxleZ, rearAxleZ, trackHalf;
    float mass;                // kg
    float maxSpeed;            // m/s, the car's own cap
    bool canBeArrested;
    std::vector<eng::Color> paints;
};

std::span<const TrafficCarModel> trafficCarModels();
const TrafficCarModel* findTrafficCarModel(std::string_view name);

}  // namespace content
