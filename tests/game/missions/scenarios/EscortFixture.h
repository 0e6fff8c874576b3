/*
 * Builds a complete escort scene that a test can step by hand. The constructor sets up physics,
 * ground, mission objects and the player's car, lets them settle for a few frames and then puts
 * the mission into play. A test next calls escortCar(), which lays the route, places the car on it
 * and keeps the route for later checks. Time moves only through frames() and seconds(). Config,
 * the assets, the random generator and the time scale are global, so the constructor prepares what
 * it relies on and the destructor resets Config, assets and time.
 */
#pragma once
// A small stage for the escort: flat ground, the real mission lifecycle and
// police car, and the real escorted car on a hand-laid route.
#include <gtest/gtest.h>

#include <vector>

#include "content/cars/CarAssets.h"
#include "content/escort/EscortCar.h"
#include "content/trafficcars/TrafficCarAssets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/AICarController.h"
#include "game/missions/scenarios/EscortCarPhysic.h"
#include "game/missions/scenarios/EscortRoute.h"

namespace escort_test {

// 50 steps a second, so one frame is 0.02 s.
inline constexpr float kDt = 1.f / 50.f;

class EscortStage : public ::testing::Test {
protected:
    EscortStage() {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        // A fixed seed makes the random sideways offsets the same in every run.
        eng::Random::global().setSeed(7);
        rt.addModule(&world);
        content::registerCarAssets();
        content::registerTrafficCarAssets();  // the engine and crash sounds
        {
            // This batch closes before the player's car is created, so the ground and the mission
            // objects exist first.
            eng::Runtime::Batch batch;
            eng::GameObject* ground = eng::GameObject::Create("Road");
            ground->layer = 9;
            // The box is 1 m thick and centred half a metre down, so its top lies at height 0,
            // where the routes are laid.
            ground->transform().setPosition({0, -0.5f, 0});
            ground->AddComponent<eng::BoxCollider>()->setSize({3000, 1, 3000});
            eng::GameObject* spawns = eng::GameObject::Create("SpawnPoints");
            eng::GameObject::Create("SpawnPoint", spawns)->transform().setPosition({-40, 0.5f, -40});
            missions = eng::GameObject::Create("Missions")->AddComponent<ManageMission>();
            auto* r = eng::GameObject::Create("Call")->AddComponent<OneRMission>();
            r->Type = Config::MissionType::Escort;
            r->DefaultObjectif = "护送车辆";
            record = r;
        }
        eng::GameObject* car = eng::Instantiate(*eng::Assets::LoadPrefab("car/Car1"), {-40, 0.5f, -40}, eng::quatIdentity());
        // player() finds the car by this name, so the instance must not keep the one it was
        // created with.
        car->name = "Player";
        frames(3);
        // Set by hand after the settling frames: the mission counts as running without having been
        // offered and accepted.
        Config::currentRMISSION = record;
        Config::MissionStep = Config::mstepInGame;
    }
    ~EscortStage() override {
        eng::Time::setTimeScale(1);
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
    }

    void frames(int n) { rt.runFrames(n, kDt); }
    // Rounds to whole frames: 1.4 s gives 70, even when the division falls slightly below it.
    void seconds(float s) { frames(int(s / kDt + 0.5f)); }
    eng::GameObject* player() const { return eng::GameObject::Find("Player"); }

    // The escorted car at the first of `points`, facing the second, on a route through all of them.
    AICarController* escortCar(const std::vector<eng::Vec3>& points, eng::GameObject* parent = nullptr) {
        eng::Runtime::Batch batch;
        eng::GameObject* routeObject = eng::GameObject::Create("Route", parent);
        route = routeObject->AddComponent<EscortWaypointContainer>();
        for (std::size_t k = 0; k < points.size(); ++k) {
            eng::GameObject* w = eng::GameObject::Create("Waypoint", routeObject);
            w->transform().setPosition(points[k]);
            // Each waypoint faces the next one. The last keeps the direction it was reached from,
            // and a lone one faces forward.
            const eng::Vec3 d = k + 1 < points.size() ? points[k + 1] - points[k]
                                : k > 0                 ? points[k] - points[k - 1]
                                                        : eng::vec::forward;
            // x comes before z because the angle is measured from +z: a step along +z gives 0° and
            // one along +x gives 90°.
            w->transform().setEulerAngles({0, std::atan2(d.x, d.z) * eng::kRad2Deg, 0});
            route->waypoints.push_back(w);
        }
        eng::GameObject* car = content::buildEscortCar(parent);
        // Requires at least one point. The car starts slightly above the ground so that it does
        // not overlap it.
        car->transform().setPosition(points.front() + eng::Vec3(0, 0.1f, 0));
        if (points.size() > 1) {
            const eng::Vec3 d = points[1] - points[0];
            car->transform().setEulerAngles({0, std::atan2(d.x, d.z) * eng::kRad2Deg, 0});
        }
        AICarController* driver = car->GetComponent<AICarController>();
        driver->waypointsContainer = route;
        // The car already stands on the first waypoint, so it heads for the second; with a single
        // point there is only index 0.
        driver->currentWaypoint = points.size() > 1 ? 1 : 0;
        // Common starting values for the tests, which change single fields after this returns and
        // before they step any frames.
        driver->originalMaxSpeed = 60;
        driver->SteerATT = 3;
        driver->SteerACC = 2.5f;
        driver->nextWaypointPassRadius = 12;
        return driver;
    }
    // Points along +z from the origin: with the default spacing, three of them lie at 0, 15 and
    // 30.
    static std::vector<eng::Vec3> straight(int count, float spacing = 15.f) {
        std::vector<eng::Vec3> p;
        for (int k = 0; k < count; ++k) p.push_back({0, 0, float(k) * spacing});
        return p;
    }

    eng::Runtime rt;
    eng::PhysicsWorld world;
    ManageMission* missions = nullptr;
    eng::Ref<OneRMission> record;
    EscortWaypointContainer* route = nullptr;
};

}  // namespace escort_test
