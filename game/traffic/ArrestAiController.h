#pragma once
// The fleeing-suspect driver, and the checkpoint networks it flees along.
//
// Every traffic car carries a driver, disabled; the traffic car enables it
// while the car flees (status Run) and hands it back to the traffic package
// afterwards. Each frame the driver aims at a checkpoint of the nearest
// network, takes a random onward connection that lies ahead when it gets
// there, steers round obstacles with the shared six-ray fan, caps its speed
// near checkpoints and in tight turns, backs up and turns away when stuck,
// rights itself when it lies on its roof or side, and stops in water.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/Param2Point.h"

class TSSimpleCar;

// --- checkpoint networks ("ArrestAllContainers") ----------------------------------

// One checkpoint and the checkpoints that may follow it.
class AITargetOne : public eng::Behaviour {
public:
    int nbConnections = 2;  // how many of allConnections are in use
    bool processMe = true;  // authoring flag, not read by the driver
    std::vector<eng::Ref<AITargetOne>> allConnections;

    // The connections in use: never more than the list holds, destroyed ones skipped.
    std::vector<AITargetOne*> usableConnections() const;
};

// Marks a network's centre.
class AITargetCenter : public eng::Behaviour {
public:
    float zoneSize = 100;  // authoring aid
};

// One network: its checkpoints and its centre.
class AITargetContainer : public eng::Behaviour {
public:
    std::vector<eng::Ref<AITargetOne>> waypoints;
    eng::Ref<eng::GameObject> Center;

    // The nearest checkpoint within 50° of the car's heading, else the first; null when empty.
    AITargetOne* GetCloseCheckpoint(const eng::Transform& carFrom) const;
};

// Every network of the city.
class AITargetAllContainer : public eng::Behaviour {
public:
    std::vector<eng::Ref<AITargetContainer>> AllContainers;

    // Starting checkpoint: in the network whose centre is nearest; null when there is none.
    AITargetOne* GetCloseCheckpoint(const eng::Transform& carFrom) const;
    // A random onward connection of t that lies ahead, if any does; null when t leads nowhere.
    AITargetOne* GetNextCheckpoint(const AITargetOne& t, const eng::Transform& carFrom) const;

    // The connection GetNextCheckpoint takes when it draws `a` (0..n-1).
    static AITargetOne* pickNext(const std::vector<AITargetOne*>& connections, int a, const eng::Transform& carFrom);
    // More than 100° off the car's heading.
    static bool isBehind(const eng::Transform& carFrom, const eng::Vec3& point);
};

// --- the driver ---------------------------------------------------------------------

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
    // 1, not 0: a driver enabled before any traffic resume must not be capped to a standstill.
    float coefMaxSpeed = 1;
    float ignoreWaypointNow = 0;
    float arrestSpeedCoef = 0;
    eng::Ref<AITargetOne> currentCheckpoint;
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
    eng::Ref<AITargetAllContainer> myCheckpointsContainer;  // of "ArrestAllContainers"
    float ForceBrake = 0;
    float ForceTurn = 0;
    int ForceTurnSens = 0;

    // Lying on its roof or side this long (s) puts the car back on its wheels.
    float uprightAfter = 3.f;
    // No headway this long (s), backing up and turning included, and the car is
    // wedged (between two trunks, in a wall): it is put back on the road at the
    // last checkpoint it passed, facing the next.
    float unwedgeAfter = 7.f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    // Picks the checkpoint the chase starts towards.
    void InitCheckPoint();
    void SetSpeedCoef(float c);
    void SetCurrentMaxSpeed(float s);

    // The car's roof is under water (not in a dry pocket such as a tunnel).
    bool isInWater() const { return inWater_; }
    // How many times the car was put back on its wheels, and back on the road.
    int timesRighted() const { return righted_; }
    int timesUnwedged() const { return unwedged_; }

    // The steps of a frame, in order (public for the tests).
    void Navigation(float dt);
    void FixedRaycasts(float dt);
    void SmoothCommands(float dt);
    void Resetting(float dt);

private:
    eng::Vec3 rayOrigin() const;
    eng::GameObject* player();
    void findNetworks();
    void keepUpright(float dt);
    void keepMoving(float dt);
    void checkWater(float dt);

    float lostCheckpointFor_ = 0;  // s spent with nothing to follow
    float upsideDownFor_ = 0;
    float sinceWaterCheck_ = 1e9f;
    bool inWater_ = false;
    int righted_ = 0;
    int unwedged_ = 0;
    eng::Vec3 headwayFrom_{0};
    float noHeadwayFor_ = 0;
    eng::Ref<AITargetOne> lastCheckpoint_;  // the one last reached
};
