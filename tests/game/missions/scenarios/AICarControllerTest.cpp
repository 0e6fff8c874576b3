// The escorted car's driver on a small stage: held until the game is played,
// the start delay, the route and its laps, the sideways offset, brake zones
// (overlapping ones and a zone asking for 0), curve braking, the command feed
// to the vehicle, stuck recovery, the stand-still crash, a hard hit by the
// player, and a route with nothing on it.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"

#include "engine/physics/Collision.h"
#include "tests/game/missions/scenarios/EscortFixture.h"

namespace escort_test {
namespace {

using eng::GameObject;
using eng::Vec3;

// Adds to the stage a way to the physics component that receives the driver's commands, and brake
// zones. Many tests here step no frames: they set the driver's fields and call one method, so
// nothing else overwrites the inputs in between.
class EscortDriver : public EscortStage {
protected:
    SimpleCarPhysic* vehicle(AICarController* d) { return d->carController.get(); }
    // Builds a trigger box with a target speed. The tests hand the returned collider to
    // OnTriggerEnter() and OnTriggerExit() themselves.
    eng::BoxCollider* zone(float target, const Vec3& at) {
        GameObject* g = GameObject::Create("BrakeZone");
        g->transform().setPosition(at);
        auto* box = g->AddComponent<eng::BoxCollider>();
        box->setTrigger(true);
        box->setSize({14, 6, 20});
        g->AddComponent<EscortBrakeZone>()->targetSpeed = target;
        return box;
    }
};

TEST_F(EscortDriver, HeldWithFullBrakeUntilTheGameIsPlayed) {
    AICarController* d = escortCar(straight(10));
    Config::Step = Config::stepInGameButNotReady;
    seconds(2);
    // The driver must press the brake fully while it waits, not merely leave the throttle alone.
    EXPECT_FLOAT_EQ(vehicle(d)->gasInput, 0.f);
    EXPECT_FLOAT_EQ(vehicle(d)->brakeInput, 1.f);
    EXPECT_LT(glm::length(d->transform().position() - Vec3(0, 0, 0)), 0.5f);
    Config::Step = Config::stepWinMission;  // it drives on behind the win dialog
    seconds(3);
    EXPECT_GT(d->transform().position().z, 5.f);
}

TEST_F(EscortDriver, WaitsItsStartDelayThenDrivesTheRouteToItsEnd) {
    AICarController* d = escortCar(straight(12));
    // The run below stops at 1.4 s, just short of the delay, so the counter must have advanced
    // while the car has barely moved.
    d->waitBegin = 1.5f;
    Config::Step = Config::stepInGame;
    seconds(1.4f);
    EXPECT_LT(d->transform().position().z, 0.5f);
    EXPECT_NEAR(d->countBegin, 1.4f, 1e-4f);
    // At most 2000 frames, or 40 s, so a driver that never arrives fails the test instead of
    // hanging it.
    for (int i = 0; i < 40 * 50 && !d->IsFinnished; ++i) frames(1);
    EXPECT_TRUE(d->IsFinnished);
    EXPECT_EQ(d->lap, 1);
    // The last waypoint lies at z = 165 and the pass radius is 12, so the route can end from about
    // z = 153 on.
    EXPECT_GT(d->transform().position().z, 140.f);
    EXPECT_LT(std::abs(d->transform().position().x), 2.f);
    EXPECT_FALSE(d->IsCrashed);
    // Finished: it stops and holds.
    seconds(6);
    EXPECT_LT(d->Speed, 1.f);
    EXPECT_FLOAT_EQ(vehicle(d)->brakeInput, 1.f);
    EXPECT_FLOAT_EQ(d->rigid->drag(), 0.3f);
}

TEST_F(EscortDriver, EachPassedWaypointAdvancesAndTheLastOneEndsALap) {
    AICarController* d = escortCar(straight(3, 30));
    d->nbLap = 2;
    // escortCar() aims at the second waypoint. This test starts from the first, so the index and
    // the aim point have to be set together.
    d->currentWaypoint = 0;
    d->currentCheckpointPos = d->offsetPoint(0);
    struct Case { Vec3 at; int waypoint; int lap; bool finished; };
    // After the third waypoint the index wraps to 0 while a lap remains. On the final lap it runs
    // on to 3, one past the last waypoint, and the route is finished.
    const Case cases[] = {
        {{0, 0.1f, 0}, 1, 0, false}, {{0, 0.1f, 30}, 2, 0, false}, {{0, 0.1f, 60}, 0, 1, false},
        {{0, 0.1f, 0}, 1, 1, false}, {{0, 0.1f, 30}, 2, 1, false}, {{0, 0.1f, 60}, 3, 2, true},
    };
    for (const Case& c : cases) {
        // Waypoints 30 m apart with a pass radius of 12 m mean that only the one under the car is
        // in reach, so one Navigation() call advances by one.
        d->transform().setPosition(c.at);
        d->Navigation();
        EXPECT_EQ(d->currentWaypoint, c.waypoint) << c.at.z;
        EXPECT_EQ(d->lap, c.lap) << c.at.z;
        EXPECT_EQ(d->IsFinnished, c.finished) << c.at.z;
    }
}

TEST_F(EscortDriver, AimPointsSpreadEvenlyAcrossTheOffsetWidth) {
    AICarController* d = escortCar(straight(3));  // waypoints face +z: right is +x
    d->OffsetCheckpointPos = 4;
    float lo = 1e9f, hi = -1e9f;
    // The fixture seeds the random generator with a fixed value, so the same 400 draws come each
    // time. They must reach both ends of the range, -2 and 1.9, within 0.05.
    for (int i = 0; i < 400; ++i) {
        const Vec3 p = d->offsetPoint(1);
        // The offset goes only sideways; the distance along the route must not change.
        EXPECT_FLOAT_EQ(p.z, 15.f);
        lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    }
    EXPECT_NEAR(lo, -2.f, 0.05f);
    EXPECT_NEAR(hi, 1.9f, 0.05f);
    d->OffsetCheckpointPos = 0;
    EXPECT_FLOAT_EQ(d->offsetPoint(1).x, 0.f);
}

TEST_F(EscortDriver, BrakeZonesSlowTheCarToTheirSpeedAndAZoneOfZeroStopsIt) {
    AICarController* d = escortCar(straight(10));
    struct Case { float target, speed, brake, gas; const char* why; };
    // The expected values are the difference as a share of the target: at 75 for 50 the brake is
    // 25 / 50 = 0.5, and at 40 the throttle is 10 / 50 = 0.2. A target of 0 or less has no such
    // share and must give full brake.
    const Case cases[] = {
        {50, 75, 0.5f, 0, "half again too fast: half brake, no throttle"},
        {50, 50, 0, 0, "at the target: coasting"},
        {50, 40, 0, 0.2f, "below it: some throttle"},
        {0, 30, 1, 0, "a zone asking for a standstill: full brake (no 0 / 0)"},
        {-5, 0, 1, 0, "below zero too"},
    };
    for (const Case& c : cases) {
        eng::BoxCollider* z = zone(c.target, {0, 1, 0});
        d->OnTriggerEnter(*z);
        d->Speed = c.speed;
        d->Navigation();
        EXPECT_NEAR(d->brakeInput, c.brake, 1e-5f) << c.why;
        EXPECT_NEAR(d->gasInput, c.gas, 1e-5f) << c.why;
        EXPECT_TRUE(std::isfinite(d->brakeInput) && std::isfinite(d->gasInput));
        // Leaves the zone before the next row, since zones are kept until they are left and the
        // rows would otherwise overlap.
        d->OnTriggerExit(*z);
        EXPECT_FALSE(d->inBrakeZone);
    }
}

TEST_F(EscortDriver, OfOverlappingZonesTheLastEnteredHoldsUntilItIsLeft) {
    AICarController* d = escortCar(straight(10));
    eng::BoxCollider* a = zone(50, {0, 1, 0});
    eng::BoxCollider* b = zone(30, {0, 1, 5});
    d->OnTriggerEnter(*a);
    d->OnTriggerEnter(*a);  // a second collider of the car in the same zone
    d->OnTriggerEnter(*b);
    EXPECT_FLOAT_EQ(d->maximumSpeedInBrakeZone, 30.f);
    // Leaving the newest zone must bring back the older one's speed and not end the braking.
    d->OnTriggerExit(*b);
    EXPECT_TRUE(d->inBrakeZone);
    EXPECT_FLOAT_EQ(d->maximumSpeedInBrakeZone, 50.f);
    d->OnTriggerExit(*a);
    EXPECT_TRUE(d->inBrakeZone) << "one of the car's colliders is still inside";
    // The zone was entered twice, so it takes two exits to leave it. This is the second.
    d->OnTriggerExit(*a);
    EXPECT_FALSE(d->inBrakeZone);
    EXPECT_FLOAT_EQ(d->maximumSpeedInBrakeZone, 0.f);
}

TEST_F(EscortDriver, TightCurvesAtSpeedBrakeWithTheSteering) {
    AICarController* d = escortCar(straight(10));
    struct Case { Vec3 aim; float speed, brake; };
    // Bearing 45° -> steering 45/55; below 25 km/h or on a gentle bearing: no brake.
    const Case cases[] = {{{50, 0, 50}, 40, 0.65f * 45.f / 55.f}, {{50, 0, 50}, 20, 0}, {{5, 0, 100}, 60, 0}};
    for (const Case& c : cases) {
        d->currentCheckpointPos = c.aim;
        d->Speed = c.speed;
        // No obstacle is reported, so the steering comes from the aim point alone. Each aim is at
        // least 70 m away, far outside the pass radius, so Navigation() keeps it.
        d->rayInput = 0;
        d->ignoreWaypointNow = false;
        d->Navigation();
        EXPECT_NEAR(d->brakeInput, c.brake, 1e-3f) << c.speed;
    }
}

TEST_F(EscortDriver, SteeringEasesBackBeforeChangingSideAndGrowsSlowly) {
    AICarController* d = escortCar(straight(10));
    // Over the step of 0.1 s these rates become 0.15 for easing back and 0.03 for building up.
    d->SteerATT = 1.5f;
    d->SteerACC = 0.3f;
    struct Case { float vehicle, wanted, expected; const char* why; };
    // First row: 0.5 - 0.15 = 0.35, then 0.03 further gives 0.32. Second row: -0.1 + 0.15 would
    // cross the centre, so it stops at 0 and then gains 0.03. Last row: 0.49 + 0.03 is cut to the
    // wanted 0.5.
    const Case cases[] = {
        {0.5f, -0.5f, 0.32f, "the other side: back by 0.15, then on by 0.03"},
        {-0.1f, 0.5f, 0.03f, "crossing the centre stops at 0 first"},
        {0.8f, 0.5f, 0.8f, "more than wanted on the same side stays"},
        {0.f, -0.2f, -0.03f, "from the centre (0 counts as positive)"},
        {0.49f, 0.5f, 0.5f, "stops at the wanted value"},
    };
    for (const Case& c : cases) {
        vehicle(d)->steerInput = c.vehicle;
        d->steerInput = c.wanted;
        d->CommandFeed(0.1f);
        EXPECT_NEAR(vehicle(d)->steerInput, c.expected, 1e-5f) << c.why;
    }
}

TEST_F(EscortDriver, ThrottleFallsToNothingOverTheLastTenthBelowTheCap) {
    AICarController* d = escortCar(straight(10));
    d->currentMaxSpeed = 60;
    d->gasInput = 1;
    struct Case { float speed, gas, direction; };
    // The cap is 60, so the fade runs from 54 to 60, and at 57 half the throttle is left: 3 / 6.
    // In the last row the direction is backwards and the throttle comes out negative.
    for (const Case c : {Case{0, 1, 1}, Case{54, 1, 1}, Case{57, 0.5f, 1}, Case{60, 0, 1}, Case{70, 0, 1}, Case{0, -1, -1}}) {
        d->Speed = c.speed;
        vehicle(d)->direction = c.direction;
        d->CommandFeed(0.02f);
        EXPECT_NEAR(vehicle(d)->gasInput, c.gas, 1e-4f) << c.speed;
    }
}

TEST_F(EscortDriver, AStuckCarBacksUpAndAlwaysDrivesOnAgain) {
    AICarController* d = escortCar(straight(10));
    SimpleCarPhysic* v = vehicle(d);
    // No frames are stepped here: the recovery is called directly with a chosen speed, and the
    // body is kept at rest.
    d->rigid->setUseGravity(false);
    d->rigid->setVelocity(eng::vec::zero);
    auto run = [&](float speed, float s) {
        d->Speed = speed;
        // Adding 0.5 rounds to the nearest number of 0.02 s steps, so 1.98 s gives 99 and not 98
        // when the division falls just short.
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) d->StuckRecovery(0.02f);
    };
    run(0, 1.98f);
    EXPECT_EQ(v->direction, 1.f);
    // Two more steps carry the standstill past 2 s, and only then does the car turn to reverse.
    run(0, 0.04f);
    EXPECT_EQ(v->direction, -1.f);
    run(12, 1.9f);  // backing up at 12 km/h: neither slow nor fast enough, still it ends
    EXPECT_EQ(v->direction, -1.f);
    // Reversing has now lasted 2.04 s in all, so it ends on time alone, with a short brake pulse
    // armed and the timer back at 0.
    run(12, 0.14f);
    EXPECT_EQ(v->direction, 1.f);
    EXPECT_FLOAT_EQ(d->ForceBrake, 0.2f);
    EXPECT_FLOAT_EQ(d->resetTime, 0.f);
    // The brake pulse only engages with the wheels straight.
    struct Case { float steer; float brake; };
    for (const Case c : {Case{0.05f, 200}, Case{0.5f, 0.7f}}) {
        // Armed again for each row so that neither depends on the other. The wanted steering
        // equals the vehicle's, so easing cannot move the wheels across the limit.
        d->ForceBrake = 0.2f;
        v->brakeInput = 0.7f;
        v->steerInput = c.steer;
        d->steerInput = c.steer;
        d->CommandFeed(0.02f);
        EXPECT_FLOAT_EQ(v->brakeInput, c.brake) << c.steer;
    }
}

TEST_F(EscortDriver, AWedgedCarIsPutBackOnItsRouteBeforeStandingStillCrashesIt) {
    AICarController* d = escortCar(straight(10));
    // With no sideways offset the aim points lie on the waypoints themselves, so the car's path
    // and its return can be compared with them.
    d->OffsetCheckpointPos = 0;
    Config::Step = Config::stepInGame;
    seconds(1.5f);  // on its way to the second waypoint
    // Boxed in front and behind (slid between a wall and a parked car): neither way gets it anywhere.
    const eng::Vec3 p0 = d->transform().position();
    // The walls stand 3 m ahead of and behind the car's centre, so neither driving on nor
    // reversing makes any headway.
    for (float dz : {3.f, -3.f}) {
        eng::GameObject* wall = eng::GameObject::Create("Wall");
        wall->transform().setPosition({0, 1, p0.z + dz});
        wall->AddComponent<eng::BoxCollider>()->setSize({8, 3, 0.3f});
    }
    float t = 0;
    // Stops at the first recovery, so the position checked below is the one the car was put back
    // to, before it drives on.
    for (; t < 12 && d->timesUnwedged() == 0; t += kDt) frames(1);
    ASSERT_EQ(d->timesUnwedged(), 1) << "still wedged after " << t << " s";
    // Counted from its last 3 m of headway, a moment before the walls closed in.
    EXPECT_GT(t, d->unwedgeAfter - 1.f) << "backing up gets its turns first";
    EXPECT_FALSE(d->IsCrashed) << "put back before standing still ends the escort";
    const eng::Vec3 p = d->transform().position();
    // The current waypoint is the one ahead, so the one before it was the last passed. The height
    // is left out of the distance below.
    const eng::Vec3 passed = route->waypoints[std::size_t(d->currentWaypoint - 1)]->transform().position();
    EXPECT_LT(glm::length(eng::Vec3(p.x - passed.x, 0, p.z - passed.z)), 0.5f) << "at the waypoint it passed";
    EXPECT_GT(d->transform().forward().z, 0.99f) << "facing the next one";
}

TEST_F(EscortDriver, StandingStillForNineSecondsInAllCrashesTheCar) {
    AICarController* d = escortCar(straight(10));
    frames(1);
    // Frozen in place, the car cannot move out by reversing, so its standing time keeps building
    // up.
    d->rigid->setConstraints(eng::kFreezePosition);  // wedged: neither forward nor back gets it anywhere
    Config::Step = Config::stepInGame;
    seconds(8);
    EXPECT_FALSE(d->IsCrashed);
    // 14 s in all, which leaves room past the 9 s limit; the first 8 s could not reach it.
    seconds(6);
    EXPECT_TRUE(d->IsCrashed);
    EXPECT_TRUE(d->crashedSmokes->gameObject()->activeSelf());
    EXPECT_GT(d->countArreter, 9.f);
}

TEST_F(EscortDriver, AHardHitByThePlayerCrashesItAndASoftOneDoesNot) {
    struct Case { float relative; bool canCrash; bool crashed; };
    // A relative speed of exactly 10 is still harmless and 10.5 is not. With carCanCrash off, even
    // 30 has no effect.
    for (const Case c : {Case{10, true, false}, Case{10.5f, true, true}, Case{30, false, false}}) {
        AICarController* d = escortCar(straight(3));
        d->carCanCrash = c.canCrash;
        eng::Collision hit;
        hit.gameObject = player();
        hit.relativeVelocity = {0, 0, c.relative};
        d->OnCollisionEnter(hit);
        EXPECT_EQ(d->IsCrashed, c.crashed) << c.relative;
        // Each row needs a fresh car, since a crashed one would carry its state into the next.
        eng::Destroy(d->gameObject());
        frames(1);
    }
}

TEST_F(EscortDriver, AForcedFinishHidesTheLightAndStopsTheCar) {
    AICarController* d = escortCar(straight(10));
    ASSERT_TRUE(d->Gyrophare);
    d->ForceFinnish();
    EXPECT_TRUE(d->IsFinnished);
    EXPECT_FALSE(d->Gyrophare->activeSelf());
}

TEST_F(EscortDriver, ACarWithoutARouteHoldsAndNeverEndsTheEscortByStandingStill) {
    AICarController* d = escortCar(straight(1));
    // escortCar() needs at least one point to place the car, so the route is emptied only
    // afterwards.
    route->waypoints.clear();
    Config::Step = Config::stepInGame;
    // Longer than the 9 s of standing still that crash a car on a route.
    seconds(12);
    EXPECT_FALSE(d->IsCrashed);
    EXPECT_FALSE(d->IsFinnished);
    EXPECT_LT(glm::length(d->transform().position()), 1.f);
}

TEST_F(EscortDriver, RaysLookFromTheCarsWorldPlaceInsideItsMissionAsset) {
    GameObject* asset = GameObject::Create("M20-prefab");
    // The asset is moved and turned, while the car and its route are still placed in world
    // coordinates near the origin. Rays cast from the car's local position would start elsewhere
    // and miss the wall.
    asset->transform().setPosition({300, 0, -200});
    asset->transform().setEulerAngles({0, 90, 0});
    AICarController* d = escortCar(straight(4), asset);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().setPosition({0, 1, 12});
    wall->AddComponent<eng::BoxCollider>()->setSize({6, 3, 1});
    frames(1);
    // Carries the objects' positions over to the physics world, so the rays meet the wall where it
    // stands now. It is needed again after the wall is moved below.
    eng::Physics::SyncTransforms();
    d->FixedRaycasts();
    EXPECT_TRUE(d->raycasting);
    // An obstacle straight ahead may be answered in two ways: the waypoint is ignored, or the
    // sideways push stays small.
    EXPECT_TRUE(d->ignoreWaypointNow || std::abs(d->rayInput) <= 0.1f);
    wall->transform().setPosition({0, 1, -40});  // behind: nothing in the fan, and the car itself never counts
    eng::Physics::SyncTransforms();
    d->FixedRaycasts();
    EXPECT_FALSE(d->raycasting);
    EXPECT_FLOAT_EQ(d->rayInput, 0.f);
}

TEST_F(EscortDriver, APlayerFarBehindHalvesTheCap) {
    AICarController* d = escortCar(straight(10));
    d->WaitIfPlayerTooFar = true;
    struct Case { Vec3 player; float cap; };
    // The distances from the car are about 67 m, 57 m and 91 m, and the cap starts at 60. The
    // middle row shows that the full cap returns once the player is near enough. The second value
    // is the same cap divided by 3.6, which turns km/h into m/s.
    for (const Case c : {Case{{50, 0.5f, 45}, 30}, Case{{40, 0.5f, 40}, 60}, Case{{0, 0.5f, -91}, 30}}) {
        player()->transform().setPosition(c.player);
        d->Navigation();
        EXPECT_FLOAT_EQ(d->currentMaxSpeed, c.cap);
        EXPECT_FLOAT_EQ(d->maximumSpeedDiv36, c.cap / 3.6f);
    }
}

}  // namespace
}  // namespace escort_test
