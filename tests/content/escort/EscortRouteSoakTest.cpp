// Every escort route of the city, driven through its traffic with a stand-in
// for the police car keeping up: the escorted car reaches the route's end
// (its routes are one lap) without crashing and is never stuck longer than
// its recovery takes. Prints each run's time. ESCORT_SOAK_SEEDS seeds per
// route (1 here; scripts/soak-escort.sh runs 5); ESCORT_SOAK_ROUTE runs one
// route, ESCORT_SOAK_TRACE prints what the driver does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "content/escort/EscortAssets.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/missions/scenarios/AICarController.h"
#include "game/missions/scenarios/EscortCarPhysic.h"
#include "game/missions/scenarios/FollowCar.h"
#include "tests/content/pursuit/CityChase.h"

namespace pursuit_test {
namespace {

int onlyRoute() {
    const char* s = std::getenv("ESCORT_SOAK_ROUTE");
    return s ? std::atoi(s) : -1;
}

int seedsPerRoute() {
    const char* s = std::getenv("ESCORT_SOAK_SEEDS");
    return s ? std::max(1, std::atoi(s)) : 1;
}

// Stuck for 2 s, backing up for at most 2 s, then driving back over the
// metres it backed (from a standstill): more than this without headway is
// stuck for good.
constexpr float kStuckLimit = 8.f;
constexpr float kGiveUpAfter = 420.f;  // s of game time per run

// What the escorted car runs into, printed with the trace.
class ContactLog : public eng::Behaviour {
public:
    const float* clock = nullptr;
    void OnCollisionEnter(const eng::Collision& c) override {
        if (c.gameObject && c.gameObject->layer != 9)
            std::printf("contact at %.1f s: %s (layer %d, tag %s) at %.1f m/s\n", clock ? double(*clock) : 0.0, c.gameObject->name.c_str(),
                        c.gameObject->layer, c.gameObject->tag.c_str(), double(glm::length(c.relativeVelocity)));
    }
};

struct RouteRun {
    bool finished = false, crashed = false;
    float time = 0, worstStuck = 0, standingStill = 0;
    int waypoints = 0;
};

RouteRun driveRoute(int route, std::uint64_t seed) {
    RouteRun out;
    CityRun city(seed, content::registerEscortAssets);
    auto* call = eng::GameObject::Create("SoakEscortCall")->AddComponent<OneRMission>();
    call->Type = Config::MissionType::Escort;
    call->PrefabID = content::escortPrefabId(route);
    city.acceptAndGo(call);
    eng::GameObject* asset = eng::GameObject::Find("M" + std::to_string(content::escortPrefabId(route)) + "-prefab");
    FollowCar* escort = asset ? asset->GetComponent<FollowCar>() : nullptr;
    if (!escort || !escort->aiCar) return out;
    AICarController* car = escort->aiCar.get();
    out.waypoints = car->routeLength();
    Config::Step = Config::stepInGame;
    GhostPlayer ghost(*city.player(), 22);
    eng::Vec3 anchor = car->transform().position();
    float sinceAnchor = 0;
    const bool trace = std::getenv("ESCORT_SOAK_TRACE") != nullptr;  // one line every half second
    if (trace) car->gameObject()->AddComponent<ContactLog>()->clock = &out.time;
    int frame = 0;
    for (; out.time < kGiveUpAfter && !car->IsFinnished && !car->IsCrashed; out.time += kFrame) {
        ghost.follow(*car->gameObject());
        city.rt.runFrames(1, kFrame);
        if (trace && frame++ % 30 == 0) {
            const eng::Vec3 p = car->transform().position();
            const SimpleCarPhysic* v = car->carController.get();
            std::printf("t %5.1f at (%6.0f %5.1f %6.0f) %5.1f km/h wp %3d dir %+.0f steer %+.2f (wants %+.2f) gas %.2f brake %.2f%s "
                        "rays %+.2f%s still %.1f reset %.1f aim %3.0f m bearing %+4.0f\n",
                        double(out.time), double(p.x), double(p.y), double(p.z), double(car->Speed), car->currentWaypoint,
                        double(v->direction), double(v->steerInput), double(car->steerInput), double(v->gasInput), double(v->brakeInput),
                        car->inBrakeZone ? " zone" : "", double(car->rayInput), car->raycasting ? "*" : " ", double(car->countArreter),
                        double(car->resetTime), double(car->myParam2Point.distanceXZ), double(car->myParam2Point.angleXZ));
        }
        if (const char* probe = std::getenv("ESCORT_SOAK_PROBE"); probe && std::abs(out.time - float(std::atof(probe))) < kFrame * 0.5f) {
            const eng::Transform& t = car->transform();
            for (float h : {0.3f, 0.6f, 1.0f, 1.4f}) {
                eng::RaycastHit hit;
                if (eng::Physics::Raycast(t.position() + eng::Vec3(0, h, 0), t.forward(), hit, 8.f))
                    std::printf("probe ahead at %.1f m high: %s (layer %d) at %.2f m\n", double(h), hit.transform->gameObject()->name.c_str(),
                                hit.transform->gameObject()->layer, double(hit.distance));
            }
            const eng::Vec3 aim = car->currentCheckpointPos;
            const auto& sc = CityRun::city().scenery;
            for (const auto& l : sc.streetLights)
                if (glm::length(l.position - t.position()) < 6) std::printf("probe light at (%.1f %.1f)\n", double(l.position.x), double(l.position.z));
            for (const auto& l : sc.trafficLights)
                if (glm::length(l.position - t.position()) < 6) std::printf("probe signal at (%.1f %.1f)\n", double(l.position.x), double(l.position.z));
            for (const auto& l : sc.props)
                if (glm::length(l.position - t.position()) < 6) std::printf("probe prop %d at (%.1f %.1f)\n", int(l.kind), double(l.position.x), double(l.position.z));
            for (const auto& l : sc.trees)
                if (glm::length(l.position - t.position()) < 6) std::printf("probe tree at (%.1f %.1f)\n", double(l.position.x), double(l.position.z));
            std::printf("probe car (%.1f %.1f %.1f) facing (%.2f %.2f) aim (%.1f %.1f %.1f)\n", double(t.position().x), double(t.position().y),
                        double(t.position().z), double(t.forward().x), double(t.forward().z), double(aim.x), double(aim.y), double(aim.z));
        }
        if (car->countBegin < car->waitBegin) continue;  // the start delay is not being stuck
        sinceAnchor += kFrame;
        if (glm::length(car->transform().position() - anchor) > 3.f) anchor = car->transform().position(), sinceAnchor = 0;
        out.worstStuck = std::max(out.worstStuck, sinceAnchor);
    }
    out.finished = car->IsFinnished;
    out.crashed = car->IsCrashed;
    out.standingStill = car->countArreter;
    return out;
}

TEST(EscortRouteSoak, EveryRouteIsDrivenToItsEndThroughTheTrafficWithoutACrash) {
    const int routes = int(CityRun::city().places.escortRoutes.size());
    ASSERT_GE(routes, 2) << "at least two escort routes through the city";
    const int seeds = seedsPerRoute();
    for (int r = 0; r < routes; ++r)
        for (int s = 1; s <= seeds; ++s) {
            if (onlyRoute() >= 0 && r != onlyRoute()) continue;
            const RouteRun run = driveRoute(r, std::uint64_t(100 * r + s));
            std::printf("route %d seed %d: %s in %.1f s (%d waypoints), longest without headway %.1f s, standing still %.1f s\n", r,
                        s, run.finished ? "end reached" : run.crashed ? "CRASHED" : "NOT FINISHED", double(run.time),
                        run.waypoints, double(run.worstStuck), double(run.standingStill));
            EXPECT_TRUE(run.finished) << "route " << r << " seed " << s;
            EXPECT_FALSE(run.crashed) << "route " << r << " seed " << s;
            EXPECT_LE(run.worstStuck, kStuckLimit) << "route " << r << " seed " << s;
        }
}

}  // namespace
}  // namespace pursuit_test
