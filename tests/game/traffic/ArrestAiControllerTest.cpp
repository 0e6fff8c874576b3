// The fleeing driver: the checkpoint networks' lookups, the steering and speed
// rules of a frame, stuck and upside-down recovery, water, and the faults a
// literal reading leaves (a count beyond the connection list, a cap of zero
// before any resume, reversing for ever, rays cast from the wrong place).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/traffic/ArrestAiController.h"
#include "game/vehicle/WaterExcept.h"
#include "game/vehicle/WaterTop.h"
#include "tests/game/traffic/TrafficCarFixture.h"

namespace traffic_test {
namespace {

using eng::GameObject;
using eng::Vec3;
using Status = Config::ArrestStatusType;

// Tests the fleeing driver in two ways: by running whole physics steps on a real car, and by
// setting the controller's fields and calling one of its methods with a 0.02 s step. The helpers
// lay out checkpoint networks and make a car at rest; SetArrestStatus(Run) then starts the flight.
// In a running car the networks supply the checkpoint, Navigation turns it and the rays into
// steering and a speed cap, Resetting decides when to reverse, and SmoothCommands produces the
// steering and brake that are applied. Tests that call a method directly must set its inputs
// themselves, since no frame refreshes them.
class FleeingDriver : public TrafficCarFixture {
protected:
    // A network of checkpoints at the given places, each connected to the next in a ring.
    AITargetContainer* network(const Vec3& centre, const std::vector<Vec3>& points, AITargetAllContainer* all) {
        // Stays open until the function returns, so it spans the whole build, including the links
        // between checkpoints.
        eng::Runtime::Batch batch;
        GameObject* g = GameObject::Create("Network", all->gameObject());
        auto* net = g->AddComponent<AITargetContainer>();
        GameObject* c = GameObject::Create("Center", g);
        c->transform().setPosition(centre);
        net->Center = c;
        for (const Vec3& p : points) {
            GameObject* cp = GameObject::Create("Checkpoint", g);
            cp->transform().setPosition(p);
            net->waypoints.push_back(cp->AddComponent<AITargetOne>());
        }
        for (std::size_t i = 0; i < net->waypoints.size(); ++i) {
            AITargetOne* one = net->waypoints[i].get();
            // The modulo closes the ring: of four checkpoints, number 3 leads back to 0, and a
            // lone one leads to itself. With no points the loop does not run, so there is no
            // division by zero.
            one->allConnections = {net->waypoints[(i + 1) % net->waypoints.size()]};
            // Has to agree with the list: usableConnections goes by this count too, and a count of
            // 0 would make the checkpoint a dead end.
            one->nbConnections = 1;
        }
        all->AllContainers.push_back(net);
        return net;
    }
    AITargetAllContainer* networks() {
        return GameObject::Create("ArrestAllContainers")->AddComponent<AITargetAllContainer>();
    }
    // A lone checkpoint with no network and no connections, for tests that hand it straight to the
    // driver or link it themselves.
    AITargetOne* checkpointAt(const Vec3& p) {
        GameObject* g = GameObject::Create("Checkpoint");
        g->transform().setPosition(p);
        return g->AddComponent<AITargetOne>();
    }
    // A car on flat ground, real and ready to flee but not yet enabled.
    TSSimpleCar* suspect(const Vec3& at = {0, 0.1f, 0}, float yaw = 0) {
        // The car starts as an imposter and needs one step before MakeItReal. The fleeing status
        // is left to the test, so it can place the car or set fields first.
        TSSimpleCar* car = makeCar(at, yaw);
        steps(1);
        car->MakeItReal(true);
        // Back where it was made, at rest: the imposter step moved it.
        car->transform().setPosition(at);
        // Clears the speed as well as the place; otherwise the car would drift away from the spot
        // the test relies on.
        car->body->setVelocity(eng::vec::zero);
        return car;
    }
    static eng::Transform& at(GameObject* g, const Vec3& p, float yaw = 0) {
        g->transform().setPosition(p);
        g->transform().setEulerAngles({0, yaw, 0});
        return g->transform();
    }
};

// The choice has two stages: the network by its centre, then the checkpoint by distance among
// those within 50° of the nose. The near centre is 60 m behind the car at yaw 0, yet it beats the
// one 300 m straight ahead.
TEST_F(FleeingDriver, TheChaseStartsInTheNetworkWithTheNearestCentreAtTheNearestCheckpointAhead) {
    auto* all = networks();
    network({0, 0, 300}, {{0, 0, 280}, {0, 0, 320}}, all);
    // At yaw 0, point 2 is 11° off the nose and 25 m away, point 1 is 27° off and 67 m away, so
    // point 2 wins. At yaw 90 the closest in angle is point 1 at 63°, outside the 50° limit.
    AITargetContainer* near = network({0, 0, -60}, {{0, 0, -40}, {30, 0, 60}, {5, 0, 25}, {-40, 0, 5}}, all);
    GameObject* car = GameObject::Create("Car");
    struct Case { float yaw; int expected; const char* why; };
    const Case cases[] = {
        {0, 2, "two within 50° of the nose: the nearer"},
        {270, 3, "facing -x"},
        {180, 0, "facing -z"},
        {90, 0, "facing +x none lies within 50°: the network's first"},
    };
    for (const Case& c : cases) {
        at(car, {0, 0, 0}, c.yaw);
        AITargetOne* got = all->GetCloseCheckpoint(car->transform());
        // A checkpoint of the other network, or null, is not found here and gives index 4, which
        // matches no expected value.
        const int index = int(std::find_if(near->waypoints.begin(), near->waypoints.end(),
                                           [&](const eng::Ref<AITargetOne>& r) { return r.get() == got; }) -
                              near->waypoints.begin());
        EXPECT_EQ(index, c.expected) << c.why;
    }
}

TEST_F(FleeingDriver, NoNetworkAndEmptyNetworksGiveNothingToFollow) {
    auto* all = networks();
    GameObject* car = GameObject::Create("Car");
    EXPECT_EQ(all->GetCloseCheckpoint(car->transform()), nullptr);
    // Now a network is found but has no checkpoints, so the fallback to the network's first one
    // must not read the empty list.
    network({0, 0, 10}, {}, all);
    EXPECT_EQ(all->GetCloseCheckpoint(car->transform()), nullptr);
}

TEST_F(FleeingDriver, TheNextCheckpointIsARandomConnectionThatLiesAhead) {
    // The car at the origin facing +z; "behind" is more than 100° off its nose.
    GameObject* car = GameObject::Create("Car");
    // aside is 84° off the nose (not behind); behindLeft is 127° off.
    const Vec3 ahead{0, 0, 50}, aside{50, 0, 5}, behind{0, 0, -50}, behindLeft{-40, 0, -30};
    // The drawn index is passed in, so the random part is fixed and the walk from it can be
    // checked. From the drawn connection the search moves on past those behind, wrapping at the
    // end. If both of two lie behind, the result is connection 1 whichever was drawn.
    struct Case { std::vector<Vec3> connections; int drawn; int expected; const char* why; };
    const Case cases[] = {
        {{behind}, 0, 0, "the only connection is taken even behind"},
        {{behind, ahead, aside}, 0, 1, "behind: the next one"},
        {{aside, ahead, behind}, 2, 0, "behind at the end: wraps to the first"},
        {{behind, behindLeft, ahead}, 0, 2, "two behind: the one after"},
        {{behind, behindLeft}, 0, 1, "all behind, n = 2: connection 1"},
        {{behindLeft, behind}, 1, 1, "all behind after the wrap, n = 2: connection 1"},
        {{ahead, aside, behind}, 1, 1, "ahead: taken as drawn"},
    };
    for (const Case& c : cases) {
        std::vector<AITargetOne*> conns;
        for (const Vec3& p : c.connections) conns.push_back(checkpointAt(p));
        AITargetOne* got = AITargetAllContainer::pickNext(conns, c.drawn, car->transform());
        EXPECT_EQ(got, conns[std::size_t(c.expected)]) << c.why;
    }
}

// The usable number is the count held between 0 and the list's length: 5 over two entries gives 2,
// and -3 gives 0. The count is signed, so a negative one must not be turned into a size.
TEST_F(FleeingDriver, AConnectionCountBeyondTheListReadsOnlyTheList) {
    AITargetOne* t = checkpointAt({0, 0, 0});
    AITargetOne* a = checkpointAt({0, 0, 30});
    AITargetOne* b = checkpointAt({0, 0, 60});
    t->allConnections = {a, b};
    struct Case { int count; std::size_t usable; };
    for (const Case c : {Case{5, 2}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
        t->nbConnections = c.count;
        EXPECT_EQ(t->usableConnections().size(), c.usable) << c.count;
    }
    // A destroyed connection is skipped, never read.
    t->nbConnections = 2;
    eng::Destroy(a->gameObject());
    // Lets the destruction take effect. The list still has two entries and the count is still 2,
    // but the first entry now refers to nothing.
    steps(1);
    ASSERT_EQ(t->usableConnections().size(), 1u);
    EXPECT_EQ(t->usableConnections()[0], b);
    GameObject* car = GameObject::Create("Car");
    auto* all = networks();
    t->nbConnections = 0;
    EXPECT_EQ(all->GetNextCheckpoint(*t, car->transform()), nullptr);  // leads nowhere: nothing, not a crash
}

// The cap is a maximum speed times coefMaxSpeed, so a factor of 0 at the start would hold the car
// still for good. It must be 1 before the first Run, without anything else having set it.
TEST_F(FleeingDriver, ADriverEnabledBeforeAnyResumeIsNotCappedToAStandstill) {
    ground();
    TSSimpleCar* car = suspect();
    EXPECT_FLOAT_EQ(car->arrestAI->coefMaxSpeed, 1.f);
    car->SetArrestStatus(Status::Run);  // no networks at all: the rays alone steer
    seconds(3);
    // The car faces +z, so this is forward speed. It also shows that a driver without a checkpoint
    // still accelerates.
    EXPECT_GT(car->body->velocity().z, 4.f);
    EXPECT_EQ(car->arrestAI->currentCheckpoint.get(), nullptr);
}

TEST_F(FleeingDriver, ReachingACheckpointMovesOnToItsConnection) {
    ground();
    auto* all = networks();
    AITargetContainer* net = network({0, 0, 60}, {{0, 0, 40}, {0, 0, 120}}, all);
    TSSimpleCar* car = suspect();
    car->SetArrestStatus(Status::Run);
    // The checkpoint is chosen as the status is set, before any step has run.
    EXPECT_EQ(car->arrestAI->currentCheckpoint.get(), net->waypoints[0].get());
    float nearest = 1e9f;
    // The loop ends in the step that changes the checkpoint, so nearest covers the approach up to
    // the switch. The bound of 300 steps stops a driver that never gets there from hanging the
    // test.
    for (int i = 0; i < 300 && car->arrestAI->currentCheckpoint.get() == net->waypoints[0].get(); ++i) {
        steps(1);
        nearest = std::min(nearest, glm::length(car->transform().position() - Vec3(0, 0, 40)));
    }
    EXPECT_EQ(car->arrestAI->currentCheckpoint.get(), net->waypoints[1].get());
    // Guards against switching too early: the car must really have come within 13 m of the first
    // checkpoint.
    EXPECT_LT(nearest, 13.f);
}

TEST_F(FleeingDriver, SlowMomentsAddUpToAReverseAndReversingAlwaysEnds) {
    TSSimpleCar* car = suspect();
    ArrestAiController* d = car->arrestAI.get();
    car->body->setUseGravity(false);
    // Speed is set by hand because no frame runs to measure it. Adding 0.5 before the cast rounds
    // to the nearest step, so 0.52 s is 26 calls even if the division falls slightly short.
    auto run = [&](float speedKmh, float seconds) {
        d->Speed = speedKmh;
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) d->Resetting(0.02f);
    };
    // Half a second still, a fast second, half a second still: one second in total.
    run(0, 0.5f);
    // The fast second neither adds to the slow time nor clears it. The 25 slow steps before and 26
    // after make 1.02 s, just over the one second that starts a reverse.
    run(40, 1.f);
    EXPECT_EQ(d->gasDirection, 1.f);
    run(0, 0.52f);
    EXPECT_EQ(d->gasDirection, -1.f);
    // Backing up at 10 km/h is neither slow nor fast enough to stop by speed;
    // counted at any speed it still ends 2 s later.
    run(10, 1.9f);
    EXPECT_EQ(d->gasDirection, -1.f);
    // Brings the time in reverse to 2.1 s, past the 2 s limit, while 1.9 s was still short of it.
    run(10, 0.2f);
    EXPECT_EQ(d->gasDirection, 1.f);
    EXPECT_FLOAT_EQ(d->resetTime, 0.f);
    // Resetting sets these two timers at full length and does not count them down; SmoothCommands
    // does that, as the next test shows.
    EXPECT_FLOAT_EQ(d->ForceTurn, 1.5f);
    EXPECT_FLOAT_EQ(d->ForceBrake, 0.2f);
    // The side may be either one, so the check takes its size and leaves the sign open.
    EXPECT_EQ(std::abs(d->ForceTurnSens), 1);
    // A reverse that reaches 20 km/h ends at once.
    run(0, 1.02f);
    ASSERT_EQ(d->gasDirection, -1.f);
    // One call is enough here, so it is the speed and not the time in reverse that ends it.
    run(20, 0.02f);
    EXPECT_EQ(d->gasDirection, 1.f);
}

TEST_F(FleeingDriver, AfterAReverseTheCarBrakesBrieflyAndTurnsAtHalfSteering) {
    // The brake pulse holds whatever the steering (the forced turn steers at half lock
    // throughout it): a car still rolling back must stop before it drives forward.
    TSSimpleCar* car = suspect();
    ArrestAiController* d = car->arrestAI.get();
    d->ForceTurn = 1.5f;
    d->ForceBrake = 0.2f;
    d->ForceTurnSens = -1;
    // Wanted steering is full lock to the opposite side, so a result of -0.5 can come only from
    // the forced turn: side -1 at half steering.
    d->steerInput = 1;
    struct Case { float after; float steer, brake; };
    float t = 0;
    for (const Case c : {Case{0.1f, -0.5f, 200}, Case{0.3f, -0.5f, 0}, Case{1.6f, 0.f, 0}}) {
        // t carries on from case to case, so the cases look at one run after 0.1, 0.3 and 1.6 s.
        // The small margin stops rounding in the sum from adding an extra step.
        for (; t < c.after - 1e-4f; t += 0.02f) d->SmoothCommands(0.02f);
        // A steer of 0 in the table is not an expected value. It marks the case after the 1.5 s
        // turn, where the steering is on its way back and only the direction of the change is
        // checked.
        if (c.steer != 0) EXPECT_FLOAT_EQ(d->driveSteer, c.steer) << c.after << " s";
        else EXPECT_GT(d->driveSteer, -0.5f) << "the turn is over: back to the wanted steering";
        EXPECT_FLOAT_EQ(d->driveBrake, c.brake) << c.after << " s";
    }
}

// The 45° bearing gives 45 / 100 = 0.45. Rays at -0.2 add to it, 0.45 - 0.2 = 0.25, or replace it
// while the override is on. In reverse the sum is negated and the override is not applied, giving
// -0.25 instead of 0.2.
TEST_F(FleeingDriver, SteeringFollowsTheCheckpointAndTheRaysInvertedWhileReversing) {
    TSSimpleCar* car = suspect();
    ArrestAiController* d = car->arrestAI.get();
    d->currentCheckpoint = checkpointAt({50, 0, 50});  // 45° to the right
    struct Case { float direction, rayInput, ignore, expected; const char* why; };
    const Case cases[] = {
        {1, 0, 0, 0.45f, "forward: bearing / 100"},
        {1, -0.2f, 0, 0.25f, "forward: plus the rays"},
        {1, -0.2f, 0.01f, -0.2f, "rays override: the rays alone"},
        {-1, 0, 0, -0.45f, "reversing: inverted"},
        {-1, -0.2f, 0.01f, -0.25f, "reversing: both inverted, no override"},
    };
    for (const Case& c : cases) {
        d->gasDirection = c.direction;
        d->rayInput = c.rayInput;
        // A value just above 0 is enough to turn the override on.
        d->ignoreWaypointNow = c.ignore;
        d->Navigation(0.02f);
        EXPECT_NEAR(d->steerInput, c.expected, 1e-4f) << c.why;
    }
}

TEST_F(FleeingDriver, TheCapDropsNearCheckpointsAndInTightTurns) {
    TSSimpleCar* car = suspect();
    ArrestAiController* d = car->arrestAI.get();
    struct Case { Vec3 checkpoint; float speed; float expected; const char* why; };
    const Case cases[] = {
        {{0, 0, 15}, 60, 0.8f, "15 m from a checkpoint: lerp(0.6, 1, 0.5)"},
        {{0, 0, 200}, 60, 1.f, "far and straight"},
        {{100, 0, 100}, 60, 0.8425f, "a 45° bearing at speed: steering 0.45, lerp(1, 0.65, 0.45)"},
        {{100, 0, 100}, 20, 1.f, "the same turn below 25 km/h"},
    };
    for (const Case& c : cases) {
        d->currentCheckpoint = checkpointAt(c.checkpoint);
        d->Speed = c.speed;
        d->rayInput = 0;
        d->ignoreWaypointNow = 0;
        d->gasDirection = 1;
        d->Navigation(0.02f);
        EXPECT_NEAR(d->coefMaxSpeed, c.expected, 2e-3f) << c.why;
    }
}

TEST_F(FleeingDriver, ThePhysicsStepHoldsTheSpeedAtTheCap) {
    // High in the air and without gravity the tyres touch nothing, so the cap is what slows the
    // car from 30 m/s.
    TSSimpleCar* car = suspect({0, 30, 0});
    car->body->setUseGravity(false);
    car->SetArrestStatus(Status::Run);
    // Set after Run, so that starting the flight cannot overwrite the numbers. The limit is 72
    // km/h x 0.5 = 36 km/h, or 10 m/s, and one physics step must already bring the car down to it.
    car->arrestAI->currentMaxSpeed = 72;  // 20 m/s
    car->arrestAI->coefMaxSpeed = 0.5f;
    car->body->setVelocity({0, 0, 30});
    rt.runFrames(1, eng::Time::fixedDeltaTime);
    EXPECT_NEAR(glm::length(car->body->velocity()), 10.f, 0.3f);
}

TEST_F(FleeingDriver, AFarPlayerHalvesTheCapAndANearOneRestoresIt) {
    TSSimpleCar* car = suspect();
    ArrestAiController* d = car->arrestAI.get();
    GameObject* player = GameObject::Create("Player");
    d->myPlayer = player;
    d->WaitIfPlayerTooFar = true;
    // A coefficient of 0.25 raises the base of 76 by a quarter, to 95. Waiting for the player
    // halves that to 47.5.
    d->arrestSpeedCoef = 0.25f;
    struct Case { Vec3 player; int waiting; float cap; };
    // The gaps are 72, 64 and 91 m in a straight line, or 100, 90 and 91 m with x and z added. The
    // order wait, go, wait shows that the halving is undone completely and does not build up from
    // call to call.
    const Case cases[] = {{{60, 0, 40}, 1, 76 * 0.5f * 1.25f}, {{50, 0, 40}, 0, 76 * 1.25f}, {{0, 0, 91}, 1, 76 * 0.5f * 1.25f}};
    for (const Case& c : cases) {
        player->transform().setPosition(c.player);
        d->Navigation(0.02f);
        EXPECT_EQ(d->isWaitingPlayer, c.waiting) << c.player.x << "," << c.player.z;
        EXPECT_FLOAT_EQ(d->currentMaxSpeed, c.cap);
    }
}

TEST_F(FleeingDriver, RaysStartFromTheCarsWorldPositionWhateverItsParent) {
    ground(0);
    // The car under a parent far away and turned: a position relative to the parent would look at the wrong street.
    GameObject* parent = GameObject::Create("Group");
    parent->transform().setPosition({500, 0, -300});
    parent->transform().setEulerAngles({0, 90, 0});
    TSSimpleCar* car = suspect({0, 0.1f, 0});
    car->transform().SetParent(&parent->transform(), true);
    // Placed again in world terms after the parenting, so the car stands at the origin facing +z
    // although its position relative to the parent is hundreds of metres off.
    car->transform().setPosition({0, 0.1f, 0});
    car->transform().setEulerAngles({0, 0, 0});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().setPosition({0, 1, 10});
    // The near face is at z = 9.75 and the wall reaches from y = -0.5 to 2.5, straight in front of
    // the car.
    wall->AddComponent<eng::BoxCollider>()->setSize({8, 3, 0.5f});
    // No physics step runs before the rays are cast, so the moved car and the new wall must be
    // passed to the physics world here.
    eng::Physics::SyncTransforms();
    car->arrestAI->FixedRaycasts(0.02f);
    EXPECT_TRUE(car->arrestAI->raycasting);
}

TEST_F(FleeingDriver, ACarOnItsRoofIsPutBackOnItsWheels) {
    ground();
    TSSimpleCar* car = suspect({0, 1.5f, 0}, 30);
    car->SetArrestStatus(Status::Run);
    // Turned over while keeping the 30° heading, so the test can check that righting the car does
    // not change where it points. The starting height of 1.5 m leaves room for the roof.
    car->transform().setEulerAngles({0, 30, 180});
    float t = 0;
    // Stops at the first righting, or after 10 s if there is none, so t is the time the car was
    // left on its roof.
    for (; t < 10 && car->arrestAI->timesRighted() == 0; t += eng::Time::fixedDeltaTime) steps(1);
    EXPECT_EQ(car->arrestAI->timesRighted(), 1);
    EXPECT_GE(t, car->arrestAI->uprightAfter - 0.1f);
    // An up vector above 0.9 in y means the car leans less than about 26° from upright.
    EXPECT_GT(car->transform().up().y, 0.9f);
    EXPECT_NEAR(eng::deltaAngle(car->transform().eulerAngles().y, 30), 0.f, 10.f);
}

TEST_F(FleeingDriver, WaterUnderTheRoofEndsTheDriveUnlessADryPocketHoldsTheCar) {
    ground();
    for (bool pocket : {false, true}) {
        GameObject* water = nullptr;
        {
            // The inner block ends the batch before the car is made, so the water is fully built
            // by then.
            eng::Runtime::Batch batch;
            water = GameObject::Create("Water");
            water->layer = 4;
            water->transform().setPosition({0, 1, 0});
            auto* volume = water->AddComponent<eng::BoxCollider>();
            // With its centre at y = 1 and a height of 6 m, the water reaches from -2 to 4 and
            // covers the whole car.
            volume->setSize({40, 6, 40});
            volume->setTrigger(true);
            GameObject* dry = GameObject::Create("WaterExcept", water);
            dry->transform().setPosition({0, 1, 0});
            // The WaterExcept object exists in both passes and has a box in just one of them, so a
            // pocket without a volume must not keep the car dry.
            if (pocket) {
                auto* box = dry->AddComponent<eng::BoxCollider>();
                box->setSize({12, 6, 12});
                box->setTrigger(true);
            }
            dry->AddComponent<WaterExcept>();
            water->AddComponent<WaterTop>();
        }
        TSSimpleCar* car = suspect();
        car->SetArrestStatus(Status::Run);
        // 5 km/h is about 1.4 m/s, so the car moves less than a metre in the half second, well
        // within the 6 m from the middle of the pocket to its edge.
        car->arrestAI->currentMaxSpeed = 5;  // stays inside the pocket meanwhile
        seconds(0.5f);
        EXPECT_EQ(car->arrestAI->isInWater(), !pocket) << (pocket ? "in a dry pocket" : "in open water");
        if (!pocket) {
            EXPECT_FLOAT_EQ(car->arrestAI->driveGas, 0.f);
            for (auto& w : car->BackWheels) EXPECT_FLOAT_EQ(w->motorTorque, 0.f);
        }
        // The open water of the first pass has to be gone before the second, or it would still
        // cover the car in its dry pocket.
        eng::Destroy(water);
        eng::Destroy(car->gameObject());
        steps(1);
    }
}

}  // namespace
}  // namespace traffic_test

namespace traffic_test {
namespace {

TEST_F(FleeingDriver, AFleeingCarAtFullThrottleTurnsWithoutSpinningRound) {
    // The chase torque would spin the back wheels, and a spinning tyre has no side grip left.
    ground();
    struct Case { float speed, steer; };
    for (const Case c : {Case{10, 0.3f}, Case{10, 1}, Case{16, 0.3f}, Case{16, 1}, Case{20, 0.6f}}) {
        const float steer = c.steer;
        TSSimpleCar* car = suspect();
        car->SetArrestStatus(Status::Run);
        // Otherwise the driver would send its own commands and override the ones given in the loop
        // below.
        car->arrestAI->setEnabled(false);  // the test steers
        car->body->setVelocity({0, 0, c.speed});
        float worstSlide = 0;
        for (int i = 0; i < 150; ++i) {
            // The first 25 steps run straight at full throttle, so the car settles before the
            // steering is applied for the other 125.
            car->OnAIUpdateArrest(i < 25 ? 0.f : steer, 0, 1);
            steps(1);
            eng::Vec3 v = car->body->velocity(), f = car->transform().forward();
            v.y = f.y = 0;
            // Below 1 m/s the direction of travel means little and a zero vector cannot be
            // normalised, so such steps are skipped. The clamp keeps a rounded dot product within
            // the range acos accepts.
            if (glm::length(v) > 1)
                worstSlide = std::max(worstSlide, std::acos(std::clamp(glm::dot(glm::normalize(v), glm::normalize(f)), -1.f, 1.f)) * eng::kRad2Deg);
        }
        EXPECT_LT(worstSlide, 20.f) << c.speed << " m/s steering " << steer;
        // A car that had stopped would also show no slide, so it must still be moving at the end.
        EXPECT_GT(glm::length(car->body->velocity()), 5.f) << c.speed << " m/s steering " << steer;
        eng::Destroy(car->gameObject());
        steps(1);
    }
}

}  // namespace
}  // namespace traffic_test

namespace traffic_test {
namespace {

TEST_F(FleeingDriver, AWedgedCarIsPutBackOnTheRoadAtItsLastCheckpoint) {
    ground();
    auto* all = networks();
    // The first checkpoint is 6 m ahead, beyond the front trunk, but near enough to count as
    // passed without the car getting there. The driver is therefore already heading for the second
    // when it is stuck.
    AITargetContainer* net = network({0, 0, 30}, {{0, 0, 6}, {0, 0, 60}}, all);
    TSSimpleCar* car = suspect();
    // Boxed in front and back (two trunks the car slid between): neither way gets it anywhere.
    for (float z : {2.55f, -2.55f}) {
        GameObject* wall = GameObject::Create("Trunk");
        wall->transform().setPosition({0, 1, z});
        // The trunks are 0.3 m thick at z = 2.55 and -2.55, so their inner faces are 4.8 m apart
        // and the car has almost no room to move.
        wall->AddComponent<eng::BoxCollider>()->setSize({6, 3, 0.3f});
    }
    car->SetArrestStatus(Status::Run);
    float t = 0;
    // Runs until the first rescue and gives up after 12 s, so t can be compared with the waiting
    // time below.
    for (; t < 12 && car->arrestAI->timesUnwedged() == 0; t += eng::Time::fixedDeltaTime) steps(1);
    ASSERT_EQ(car->arrestAI->timesUnwedged(), 1);
    EXPECT_GE(t, car->arrestAI->unwedgeAfter - 0.1f) << "backing up and turning get their chance first";
    const Vec3 p = car->transform().position();
    // Height is left out, since the car may be set down a little above the road; the distance is
    // measured on the ground from z = 6.
    EXPECT_LT(glm::length(Vec3(p.x, 0, p.z - 6)), 0.5f) << "at the checkpoint it passed";
    EXPECT_GT(car->transform().forward().z, 0.99f) << "facing the next one";
    EXPECT_EQ(car->arrestAI->currentCheckpoint.get(), net->waypoints[1].get());
}

}  // namespace
}  // namespace traffic_test
