#pragma once
// The escorted car's driver. It follows its route waypoint by waypoint, each
// aimed at with a small random sideways offset, caps its speed, brakes in
// curves and in brake zones, steers round obstacles with the six-ray fan the
// fleeing suspect uses, backs up when stuck, may halve its speed while the
// player is far behind, and ends the route after its laps (IsFinnished) or
// crashes (IsCrashed). It drives its SimpleCarPhysic.
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/core/Param2Point.h"

class EscortBrakeZone;
class EscortWaypointContainer;
class SimpleCarPhysic;

class AICarController : public eng::Behaviour {
public:
    enum class AIType { FollowWaypoints = 0, ChasePlayer = 1 };

    // Speeds in km/h unless stated.
    AIType aiType = AIType::FollowWaypoints;
    eng::Ref<EscortWaypointContainer> waypointsContainer;
    int currentWaypoint = 0;
    int obstacleLayers = eng::Physics::kAllLayers;
    int wideRayLength = 20, tightRayLength = 20, sideRayLength = 3;
    float originalMaxSpeed = 100;
    int nbLap = 1;
    float waitBegin = 0;  // s
    eng::Ref<eng::GameObject> Gyrophare;
    float SteerATT = 1.5f;  // per s, back to centre before changing side
    float SteerACC = 0.3f;  // per s, towards the wanted steering
    bool CrashIfStoped = true;
    bool AvoidObject = true;
    bool WaitIfPlayerTooFar = false;
    int lap = 0;
    int nextWaypointPassRadius = 40;  // m
    bool ignoreWaypointNow = false;
    int OffsetCheckpointPos = 0;  // m, width of the sideways spread
    eng::Vec3 currentCheckpointPos{0};
    float Speed = 0;
    bool IsCrashed = false, IsFinnished = false;
    float steerInput = 0, gasInput = 0, brakeInput = 0;
    float currentMaxSpeed = 100;
    bool carCanCrash = true;
    eng::Ref<eng::ParticleSystem> crashedSmokes;  // its object carries the smoke's sound source
    float minSpdForCrash = 10;                    // m/s
    float rayInput = 0;
    bool raycasting = false;
    float resetTime = 0;
    eng::Ref<eng::Rigidbody> rigid;
    float maximumSpeedInBrakeZone = 0;
    float maximumSpeedDiv36 = 100 / 3.6f;  // m/s
    bool inBrakeZone = false;
    Param2Point myParam2Point;
    eng::Ref<SimpleCarPhysic> carController;
    float countArreter = 0;  // s standing still, over the whole drive
    float countBegin = 0;
    float steerWhenFinish = 1;
    eng::Ref<eng::GameObject> myPlayer;
    float ForceBrake = 0;  // s
    // No headway for this long although backing up had its turns: the car is
    // wedged (slid between a wall and a car, say) and is put back on its
    // route at the waypoint it passed, before standing still would crash it.
    float unwedgeAfter = 6.f;  // s

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void ForceFinnish();
    void GoingCrash();
    void ForceFinnishCrashed() { GoingCrash(); }

    // The point aimed at for waypoint i: its position moved sideways by the offset.
    eng::Vec3 offsetPoint(int i) const;
    int routeLength() const;

    // The steps of a driving frame, in order (public for the tests).
    void Navigation();
    void FixedRaycasts();
    void CommandFeed(float dt);
    void StuckRecovery(float dt);
    void KeepMoving(float dt);
    int timesUnwedged() const { return unwedged_; }

private:
    float rayHeight() const;
    eng::GameObject* player();
    void hold(float steerShare);

    struct ZoneInside {
        eng::Ref<EscortBrakeZone> zone;
        int colliders = 0;
    };
    void refreshBrakeZone();
    std::vector<ZoneInside> zones_;  // in entering order: the last one holds
    bool warnedNoRoute_ = false;
    eng::Vec3 headwayFrom_{0};
    float noHeadwayFor_ = 0;
    int unwedged_ = 0;
    static constexpr float kHeadway = 3.f;  // m
};
