#pragma once
// The fleeing-suspect driver. Every traffic car carries one, disabled; the
// traffic car enables it while the car flees. Only its fields and the calls
// the traffic car and the arrest procedure make exist so far: it drives
// nothing yet, so an enabled one leaves the car to its last wheel commands.
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/Param2Point.h"

class TSSimpleCar;

class ArrestAiController : public eng::Behaviour {
public:
    // Speeds in km/h unless stated.
    int obstacleLayers = eng::Physics::kAllLayers;
    int wideRayLength = 20;
    int tightRayLength = 20;
    int sideRayLength = 3;
    bool WaitIfPlayerTooFar = false;
    float Speed = 0;
    int isWaitingPlayer = -1;
    float steerInput = 0;
    float gasInput = 0;
    float gasDirection = 1;
    float currentMaxSpeed = 100;
    float coefMaxSpeed = 0;
    float ignoreWaypointNow = 0;
    float arrestSpeedCoef = 0;
    eng::Ref<eng::GameObject> currentCheckpoint;
    float driveSteer = 0, driveGas = 0, driveBrake = 0;
    float rayInput = 0;
    bool raycasting = false;
    float resetTime = 0;
    eng::Ref<eng::GameObject> Wheel0;
    eng::Ref<eng::Rigidbody> rigid;
    Param2Point myParam2Point;
    eng::Ref<TSSimpleCar> carController;
    eng::Ref<eng::GameObject> myPlayer;
    float originalMaxSpeed = 76;
    eng::Ref<eng::GameObject> myCheckpointsContainer;  // "ArrestAllContainers"
    float ForceBrake = 0;
    float ForceTurn = 0;
    int ForceTurnSens = 0;

    void Awake() override;

    // Picks the checkpoint the chase starts towards (none until the city has networks).
    void InitCheckPoint();
    void SetSpeedCoef(float c);
    void SetCurrentMaxSpeed(float s);
};
