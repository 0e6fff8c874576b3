// The suspect of an arrest call: which traffic car is chosen, how it is
// marked, and how every way out of the call (refusal, timeout, end of the
// mission, retry) leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "tests/game/missions/DispatchFixture.h"

namespace dispatch_test {
namespace {

using Candidate = Patrolia::SuspectCandidate;

// A car seen from a player at the origin heading north (yaw 0): bearing off the nose, distance, heading.
Candidate seen(float bearingDegrees, float metres, float yaw = 0, bool eligible = true) {
    // Bearings run clockwise from north, which is +z, so sine gives x and cosine gives z: 90
    // degrees at 60 m is a car at x 60, z 0. The yaw is the car's own heading and does not affect
    // its place.
    const float b = bearingDegrees * eng::kDeg2Rad;
    return {eligible, {std::sin(b) * metres, 0, std::cos(b) * metres}, yaw};
}

TEST(SuspectChoice, RingOrderStartsAtTheDrawnCarAndWrapsAround) {
    // Only the listed cars stand well ahead; the others are off to the side.
    const struct {
        int start;
        std::set<int> ahead;
        int chosen;
    } cases[] = {
        {5, {2, 6}, 6}, {5, {2}, 2}, {5, {0, 4}, 0}, {5, {4}, 4}, {5, {5, 6}, 5},
        {0, {7}, 7},    {7, {3, 6}, 3}, {13, {2, 6}, 6},  // a start past the end wraps like the ring
    };
    // Cars in the set stand 5 degrees off the nose at 60 m, the rest at 120 degrees. Starting at 5
    // with 2 and 6 ahead, the ring goes 5, 6 and stops at 6; with only 2 ahead it runs 5, 6, 7, 0,
    // 1, 2. A start of 13 among 8 cars is 5 again.
    for (const auto& c : cases) {
        std::vector<Candidate> cars;
        for (int i = 0; i < 8; ++i) cars.push_back(c.ahead.count(i) ? seen(5, 60) : seen(120, 60));
        EXPECT_EQ(Patrolia::ChooseSuspect(cars, c.start, {0, 0, 0}, 0), c.chosen) << "start " << c.start;
    }
}

// Three choices follow one another. The first car in ring order that is over 25 m away, within 50
// degrees of the nose and heading within 100 degrees of the player's wins; failing that, the one
// nearest the nose among those heading the same way; failing that, the first eligible car.
// Bearings count without their sign, so -150 is nearer than 170.
TEST(SuspectChoice, AWellAheadCarWinsOverNearerOnesOffTheNose) {
    const struct {
        const char* what;
        std::vector<Candidate> cars;
        int chosen;
    } cases[] = {
        {"30 m ahead at 10 degrees beats 20 m at 2 degrees examined first", {seen(2, 20), seen(10, 30)}, 1},
        {"the same the other way round", {seen(10, 30), seen(2, 20)}, 0},
        {"none far enough: the one nearest the nose", {seen(60, 10), seen(40, 10), seen(70, 50)}, 1},
        {"nearest the nose, ties keep the earlier", {seen(120, 60), seen(30, 10), seen(30, 10)}, 1},
        {"coming the other way never counts as ahead", {seen(0, 60, 180), seen(80, 40)}, 1},
        {"behind but same heading, still the nearest bearing", {seen(170, 40), seen(-150, 40)}, 1},
        {"everyone the other way: the first eligible in ring order", {seen(0, 60, 180, false), seen(0, 60, 170), seen(10, 80, 150)}, 1},
        {"heading within 100 degrees counts", {seen(5, 60, 99)}, 0},
        {"just under 25 m is not far enough", {seen(5, 24.9f), seen(20, 25.1f)}, 1},
        {"just over 50 degrees is not ahead", {seen(50.1f, 60), seen(49.9f, 60)}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Patrolia::ChooseSuspect(c.cars, 0, {0, 0, 0}, 0), c.chosen) << c.what;
}

TEST(SuspectChoice, NoEligibleCarMeansNoSuspect) {
    EXPECT_EQ(Patrolia::ChooseSuspect({}, 0, {0, 0, 0}, 0), -1);
    // A start of 5 with no cars at all must not be wrapped by a division by zero; the empty list
    // has to give -1 first.
    EXPECT_EQ(Patrolia::ChooseSuspect({}, 5, {0, 0, 0}, 0), -1);
    EXPECT_EQ(Patrolia::ChooseSuspect({seen(0, 60, 0, false), seen(5, 80, 0, false)}, 1, {0, 0, 0}, 0), -1);
}

TEST(SuspectChoice, BearingIsMeasuredFromThePlayersPlaceAndHeading) {
    // Player at (100, 0, 100) heading east (90): a car 60 m east of it going east is ahead.
    const std::vector<Candidate> cars = {{true, {100, 0, 160}, 90}, {true, {160, 0, 100}, 90}};
    EXPECT_EQ(Patrolia::ChooseSuspect(cars, 0, {100, 0, 100}, 90), 1);
    EXPECT_EQ(Patrolia::ChooseSuspect(cars, 0, {100, 0, 100}, 450), 1);  // a yaw past 360 is the same heading
}

class SuspectOnTraffic : public DispatchFixture {
protected:
    void SetUp() override {
        // The arrest comes first in the order with 120 s, shown later as 02:00, and traffic is
        // asked for this time. The go-to call is there for the check that a call of another type
        // has no suspect.
        build({{1, Type::Arrest, {}, 120}, {2, Type::GoA, kPlayerStart + eng::Vec3(0, 0, 300)}}, {1, 2}, 8);
        waitForTraffic(6);
    }
    TSSimpleCar* offerArrest() {
        // Position 0 brings the arrest up again however many offers went before. The check below
        // is an EXPECT because an ASSERT needs a function returning void; callers must therefore
        // be ready for a null car.
        profile::Set(profile::currentMission, 0);
        setCodes(Config::stepInGameButNotReady, Config::mstepNone);
        offerNow();
        EXPECT_TRUE(patrol->offerOpen());
        return offered() ? offered()->ArrestCar.get() : nullptr;
    }
    void expectReleased(TSSimpleCar* car, const std::string& how) {
        // This stops before the car is used, as offerArrest() may have returned null. It ends only
        // this helper, and the test goes on.
        ASSERT_NE(car, nullptr) << how;
        EXPECT_EQ(car->ArrestStatus, Status::None) << how;
        EXPECT_FALSE(car->ArrestBeacon->activeSelf()) << how;
        EXPECT_FALSE(pointer->gameObject()->activeSelf()) << how;
        EXPECT_FALSE(pointer->Target) << how;
    }
    // Asked for afresh on each call, so a loop over it sees the traffic as it is at that moment.
    std::vector<TSSimpleCar*> cars() const { return traffic->liveCars(); }
};

TEST_F(SuspectOnTraffic, AnArrestCallMarksOneLiveCarAsTheWaitingSuspect) {
    TSSimpleCar* car = offerArrest();
    ASSERT_NE(car, nullptr);
    const auto live = cars();
    EXPECT_NE(std::find(live.begin(), live.end(), car), live.end());
    EXPECT_EQ(car->ArrestStatus, Status::Wait);
    EXPECT_TRUE(car->ArrestBeacon->activeSelf());
    EXPECT_TRUE(pointer->gameObject()->activeSelf());
    EXPECT_EQ(pointer->Target.get(), car->ArrestBeacon.get());
    for (TSSimpleCar* other : live) {
        if (other != car) {
            EXPECT_EQ(other->ArrestStatus, Status::None);
        }
    }
    // The roof beacon wears the cause's colour; the call names cause and profile.
    const OneRMission* m = offered();
    // The message reads as a prefix, the cause, a line break and the profile. The cause is cut out
    // between prefix and line break; using size() for the prefix matters, since the Chinese
    // characters take several bytes each.
    const auto cause = std::find(patrol->ArrestCause.begin(), patrol->ArrestCause.end(),
                                 m->Message911.substr(std::string("原因 : ").size(), m->Message911.find('\n') - std::string("原因 : ").size()));
    ASSERT_NE(cause, patrol->ArrestCause.end()) << m->Message911;
    // Causes and beacon materials are matched by index, so the two lists must keep the same order.
    // The check above makes sure the cause was found before its position is used as an index.
    EXPECT_EQ(car->ArrestBeaconRenderer->sharedMaterial(), patrol->matArrestBeacon[std::size_t(cause - patrol->ArrestCause.begin())]);
    EXPECT_EQ(m->Message911.substr(m->Message911.find('\n')), std::string("\n介绍 : ") + Config::ProfileTypeName(m->ArrestProfile));
    EXPECT_EQ(m->EarnCoin, Patrolia::ArrestReward(m->ArrestProfile));
    EXPECT_EQ(m->SecondObjectif, "剩余时间 : <color=orange>02:00</color>");
    // The traffic goes on until the call is accepted.
    for (TSSimpleCar* c : live) EXPECT_FALSE(c->isPause);
}

TEST_F(SuspectOnTraffic, CrashedCarsAndCarsInAnArrestAreNeverChosen) {
    const auto live = cars();
    ASSERT_GE(live.size(), 3u);
    TSSimpleCar* keep = live[1];
    for (TSSimpleCar* c : live)
        if (c != keep) c->crashed = true;
    // The ring starts at a drawn car, so a single offer could hit the right one by luck. Five
    // rounds make it far less likely that a crashed car slips through.
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(offerArrest(), keep) << round;
        patrol->OnClickRefuseMission();
    }
    // Now no car is eligible and the call is dropped. Dropping it must not touch a car that
    // belongs to another arrest, so the status has to be Run afterwards as well.
    keep->ArrestStatus = Status::Run;  // already fleeing in another arrest
    profile::Set(profile::currentMission, 0);
    offerNow();
    EXPECT_FALSE(patrol->offerOpen());
    EXPECT_EQ(offered(), nullptr);
    EXPECT_EQ(keep->ArrestStatus, Status::Run);
    keep->ArrestStatus = Status::None;
}

TEST_F(SuspectOnTraffic, EveryWayOutOfTheOfferReleasesTheSuspect) {
    enum class Way { Button, Timeout, AnotherScreen };
    for (Way way : {Way::Button, Way::Timeout, Way::AnotherScreen}) {
        TSSimpleCar* car = offerArrest();
        switch (way) {
            case Way::Button: patrol->OnClickRefuseMission(); break;
            case Way::Timeout:
                // Stops as soon as the clock closes the offer; the frame limit keeps a clock that
                // does not run out from hanging the test.
                for (int guard = 0; patrol->offerOpen() && guard < 1100; ++guard) frames(1);
                break;
            case Way::AnotherScreen: patrol->RefuseOpenOffer(); break;
        }
        expectReleased(car, "way " + std::to_string(int(way)));
        for (TSSimpleCar* c : cars()) EXPECT_FALSE(c->isPause);
    }
}

TEST_F(SuspectOnTraffic, AcceptingPausesTheTrafficAndTheMissionsEndReleasesIt) {
    TSSimpleCar* car = offerArrest();
    frames(10);
    patrol->OnClickAcceptMission();
    // Traffic stands still from the acceptance on, not from the offer. EndMission has to undo both
    // the pause and the marking.
    for (TSSimpleCar* c : cars()) EXPECT_TRUE(c->isPause);
    EXPECT_EQ(car->ArrestStatus, Status::Wait);  // still the suspect through the loading dialog
    EXPECT_TRUE(car->ArrestBeacon->activeSelf());
    EXPECT_TRUE(pointer->gameObject()->activeSelf());
    patrol->EndMission();
    for (TSSimpleCar* c : cars()) EXPECT_FALSE(c->isPause);
    expectReleased(car, "end of mission");
}

// A retry first clears the old mission, which also releases its suspect, so the arrest must be set
// up again. The same car is taken if it still qualifies; a crashed or deactivated one is replaced
// by another.
TEST_F(SuspectOnTraffic, ARetryRearmsTheSameSuspectWhenItCanStillFleeElseAnother) {
    enum class Then { Fine, Crashed, Deactivated };
    for (Then then : {Then::Fine, Then::Crashed, Then::Deactivated}) {
        TSSimpleCar* car = offerArrest();
        ASSERT_NE(car, nullptr);
        patrol->OnClickAcceptMission();
        // The loading dialog scheduled by the acceptance is dropped, since this test calls the
        // dispatcher's steps itself and needs no lifecycle running alongside.
        lifecycle->CancelInvoke();
        patrol->EndMission();  // what the lifecycle's clearing does before a retry
        if (then == Then::Crashed) car->crashed = true;
        if (then == Then::Deactivated) car->gameObject()->SetActive(false);
        const std::string what = "case " + std::to_string(int(then));
        ASSERT_TRUE(patrol->RearmArrest()) << what;
        TSSimpleCar* suspect = offered()->ArrestCar.get();
        ASSERT_NE(suspect, nullptr) << what;
        EXPECT_EQ(suspect == car, then == Then::Fine) << what;
        EXPECT_EQ(suspect->ArrestStatus, Status::Wait) << what;
        EXPECT_TRUE(suspect->ArrestBeacon->activeSelf()) << what;
        EXPECT_TRUE(pointer->gameObject()->activeSelf()) << what;
        EXPECT_EQ(pointer->Target.get(), suspect->ArrestBeacon.get()) << what;
        // Rearming must also restore what the acceptance had done: the traffic paused again and
        // the balance panel hidden.
        for (TSSimpleCar* c : cars()) EXPECT_TRUE(c->isPause) << what;
        EXPECT_FALSE(panel->FreeFlight->activeSelf()) << what;
        // Clean up as the end of that mission would.
        patrol->EndMission();
        // The car is repaired and switched on again, so the next round draws from the same full
        // traffic.
        car->crashed = false;
        car->gameObject()->SetActive(true);
        setCodes(Config::stepInGameButNotReady, Config::mstepNone);
    }
}

TEST_F(SuspectOnTraffic, ARetryWithNoCarLeftToFleeSaysSo) {
    TSSimpleCar* car = offerArrest();
    ASSERT_NE(car, nullptr);
    patrol->OnClickAcceptMission();
    lifecycle->CancelInvoke();
    patrol->EndMission();
    // The cars are crashed after EndMission, so the old suspect is already released and fails only
    // for being crashed. RearmArrest then returns false and clears ArrestCar, leaving no beacon
    // target from the last attempt.
    for (TSSimpleCar* c : cars()) c->crashed = true;
    EXPECT_FALSE(patrol->RearmArrest());
    EXPECT_EQ(offered()->ArrestCar.get(), nullptr);
    for (TSSimpleCar* c : cars()) EXPECT_EQ(c->ArrestStatus, Status::None);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());

    // A call that is no arrest has no suspect to re-arm.
    Config::currentRMISSION = patrol->GetMissionFromID(2);
    EXPECT_FALSE(patrol->RearmArrest());
    // With no current call at all the answer is false as well, so a caller need not check for one
    // first.
    Config::currentRMISSION.reset();
    EXPECT_FALSE(patrol->RearmArrest());
}

TEST_F(SuspectOnTraffic, CanBeSuspectOnlyWhenFreeActiveAndUnhurt) {
    TSSimpleCar* car = cars().front();
    struct Case {
        const char* what;
        bool arrestable, active, crashed;
        Status status;
        bool eligible;
    };
    // Each refused case differs from ordinary traffic in a single field, so a condition that is
    // dropped from CanBeSuspect fails exactly one kind of row.
    const Case cases[] = {
        {"ordinary traffic", true, true, false, Status::None, true},
        {"not arrestable", false, true, false, Status::None, false},
        {"inactive", true, false, false, Status::None, false},
        {"crashed", true, true, true, Status::None, false},
        {"already waiting", true, true, false, Status::Wait, false},
        {"fleeing", true, true, false, Status::Run, false},
    };
    for (const Case& c : cases) {
        // All four fields are written for each case and no frame runs before the question, so
        // neither the previous case nor the traffic itself can change the answer.
        car->CanBeArrested = c.arrestable;
        car->gameObject()->SetActive(c.active);
        car->crashed = c.crashed;
        car->ArrestStatus = c.status;
        EXPECT_EQ(Patrolia::CanBeSuspect(*car), c.eligible) << c.what;
    }
    car->CanBeArrested = true;
    car->gameObject()->SetActive(true);
    car->crashed = false;
    car->ArrestStatus = Status::None;
}

}  // namespace
}  // namespace dispatch_test
