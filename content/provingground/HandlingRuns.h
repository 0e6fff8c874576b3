#pragma once
// Scripted driving on the proving ground through the real control chain
// (keys -> keyboard input source -> control mapping -> car adapter ->
// vehicle package), for the handling tests and the handling figures: a held
// steering key at a given speed, coasting or at full throttle, and a
// standing start. Any of the player cars can be put on the ground.
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

class CarPhysics;

namespace content::proving {

// A held steering key, measured.
struct HeldTurn {
    float radius = 0;       // m, speed / yaw rate over the last second
    float peakSlip = 0;     // degrees: the most the body pointed away from where it went
    float turned = 0;       // degrees of heading gained over the hold
    float endSpeed = 0;     // m/s at the end
};

class HandlingRuns {
public:
    // Loads the proving ground; the keyboard is the input source. Resets Config.
    HandlingRuns();
    ~HandlingRuns();
    HandlingRuns(const HandlingRuns&) = delete;
    HandlingRuns& operator=(const HandlingRuns&) = delete;

    // Puts "car/Car<number>" on the ground as the player's car, ready to drive.
    // False when there is no such car.
    bool useCar(int number);
    CarPhysics* car() const { return car_; }

    // The car rolling north across the open infield at `shownKmh` (as the
    // dashboard shows it), then the right arrow held for `seconds`, off the
    // throttle or with the up arrow held too.
    HeldTurn holdRight(float shownKmh, bool fullThrottle, float seconds);
    // Seconds from standstill to `kmh` true km/h (velocity x 3.6) on the
    // east straight with the up arrow held; negative when not reached in 20 s.
    float timeTo(float kmh);

private:
    void steps(int n);
    void placeAt(float x, float z, float speed);

    eng::Runtime rt_;
    eng::InputSystem input_;
    eng::PhysicsWorld world_;
    CarPhysics* car_ = nullptr;
};

}  // namespace content::proving
