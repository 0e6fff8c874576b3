#pragma once
// The ten player cars as data: body, livery, wheels, physics and what the
// garage shows (ratings, price or time lock). Both the city car "car/Car<n>"
// and the garage model "carModel/Car<n>" are built from one design, so the
// two always agree; the handling follows the three ratings.
#include <string>
#include <vector>

#include "content/cars/CarMeshes.h"
#include "engine/core/Math.h"

namespace content {

struct BoxSpec {
    eng::Vec3 centre{0};
    eng::Vec3 size{1};
};

struct CarDesign {
    int number = 1;  // "car/Car<number>", "carModel/Car<number>"
    std::string id;  // profile keys and the painted-texture file
    std::string name;
    carmesh::BodyShape shape;
    carmesh::Livery livery;

    // Ratings 0..100 as the garage's bars show them.
    float acc100 = 50, speed100 = 50, hand100 = 50;
    int price = 0;          // coins; 0 free
    int timeLockDays = 0;   // > 0: opens that many days after the first garage visit

    // Wheels: centres at rest are (±track, radius, frontZ / rearZ).
    float wheelRadius = 0.34f, wheelWidth = 0.24f, track = 0.79f, frontZ = 1.42f, rearZ = -1.38f;
    float suspensionTravel = 0.24f;

    float mass = 1400;
    eng::Vec3 centreOfMass{0, 0.45f, 0.08f};
    BoxSpec hullBox{{0, 0.62f, 0}, {1.82f, 0.62f, 4.6f}};
    BoxSpec cabinBox{{0, 1.2f, -0.35f}, {1.5f, 0.55f, 2.4f}};
    BoxSpec topWater{{0, 1.45f, -0.3f}, {1.2f, 0.1f, 1.8f}};  // the probe that tells the car is under water

    // Where the dressing goes.
    eng::Vec3 lightBar{0, 1.55f, -0.35f};
    float bumperY = 0.4f, lampY = 0.66f, tailLampY = 0.82f, mirrorY = 1.02f, mirrorZ = 1.15f;
    float interiorY = 0.f;  // seats and dashboard are raised by this much in tall cars
    bool bedRails = false;  // pickup

    float halfLength() const { return shape.length * 0.5f; }
    float halfWidth() const { return shape.hull.halfWidth; }
};

// Car 1 is the police sedan the city was tuned with; its handling must not change.
const std::vector<CarDesign>& carDesigns();
// Null when there is no such car.
const CarDesign* carDesign(int number);

// What the ratings ask of the car, on the police sedan's scale (50 each there).
struct Handling {
    float topSpeedKmh;       // engine top speed
    float maxTorque;         // N·m at the crank
    float steerScale;        // high-speed lock, steer rate and anti-roll, relative to the sedan
};
Handling handlingFor(const CarDesign& design);

}  // namespace content
