// Water volumes against the real car: drowning in the proving ground's pond
// (once), the tunnel that keeps the water out, which game states drown, and
// wheel exits that the tunnel hides.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/ManageMission.h"
#include "game/vehicle/Ombre.h"
#include "game/vehicle/WaterExcept.h"
#include "game/vehicle/WaterTop.h"
#include "tests/game/vehicle/PoliceCarFixture.h"
#include "tests/game/vehicle/ProvingGroundFixture.h"


namespace vehicle_test {
namespace {

namespace pg = content::proving;

// The real lifecycle (with no dialogs in this scene): a loss ends driving.
ManageMission* missions() {
    Config::failedExplication.clear();
    auto* mm = eng::GameObject::Create("Missions")->AddComponent<ManageMission>();
    mm->DontSpawnCarPos = true;  // the tests place the car themselves
    return mm;
}

// Each drowning writes its reason for the lost dialog, which this scene lacks.
int drownings() {
    const int n = Config::failedExplication.empty() ? 0 : 1;
    Config::failedExplication.clear();
    return n;
}

using PondTest = ProvingGroundFixture;

TEST_F(PondTest, DrivingIntoThePondDrownsTheCarOnce) {
    ASSERT_TRUE(car);
    ManageMission* mm = missions();
    car->manageMission = mm;
    place({pg::kPondMaxX + 12, 0.3f, pg::kPondMinZ + 8}, 270);  // facing west, away from the tunnel
    int losses = 0;
    for (int i = 0; i < 50 * 5 && Config::Step != Config::stepFinFailed; ++i) {
        driveTowards(position() + eng::Vec3(-20, 0, 0), 8);
        steps(1);
    }
    ASSERT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "不要掉进水里 !");
    losses += drownings();
    EXPECT_FALSE(car->thisRigidbody->useGravity());
    EXPECT_TRUE(eng::GameObject::Find("WaterSplash(Clone)"));
    Ombre* ombre = car->GetComponent<Ombre>();
    steps(2);
    EXPECT_FALSE(ombre->activeWaterSlipL || ombre->activeWaterSlipR);  // no spray once lost
    // Out and back in while the loss is shown: ignored.
    place({pg::kPondMaxX + 12, 0.3f, pg::kPondMinZ + 8}, 270);
    car->transform().setPosition({(pg::kPondMinX + pg::kPondMaxX) / 2, -2, pg::kPondMinZ + 6});
    steps(20);
    losses += drownings();
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(car->thisRigidbody->useGravity());
}

TEST_F(PondTest, TheTunnelKeepsTheWaterOut) {
    ASSERT_TRUE(car);
    ManageMission* mm = missions();
    car->manageMission = mm;
    Ombre* ombre = car->GetComponent<Ombre>();
    place({pg::kPondMaxX + 15, 0.3f, pg::kTunnelZ}, 270);
    bool sprayed = false;
    float lowest = 0;
    for (int i = 0; i < 50 * 14 && position().x > pg::kPondMinX - 12; ++i) {
        driveTowards({position().x - 20, 0, pg::kTunnelZ}, 9);
        steps(1);
        sprayed |= ombre->activeWaterSlipL || ombre->activeWaterSlipR;
        lowest = std::min(lowest, position().y);
    }
    EXPECT_LT(position().x, pg::kPondMinX - 12);  // out on the far bank
    EXPECT_LT(lowest, pg::kTunnelDeck + 0.2f);   // it went all the way down
    EXPECT_EQ(drownings(), 0);
    EXPECT_FALSE(sprayed);
    EXPECT_TRUE(car->thisRigidbody->useGravity());
}

class WaterTopTest : public PoliceCarFixture {
protected:
    // A deep volume with its (far away) exception, at x.
    WaterTop* pool(float x, float top, const eng::Vec3& tunnelAt = {0, -500, 0}) {
        eng::GameObject* w = eng::GameObject::Create("Water");
        w->transform().setPosition({x, top - 5, 0});
        auto* c = w->AddComponent<eng::BoxCollider>();
        c->setSize({12, 10, 12});
        c->setTrigger(true);
        eng::GameObject* t = eng::GameObject::Create("Tunnel", w);
        t->transform().setPosition(tunnelAt);
        auto* tc = t->AddComponent<eng::BoxCollider>();
        tc->setSize({12, 10, 4});
        tc->setTrigger(true);
        t->AddComponent<WaterExcept>();
        return w->AddComponent<WaterTop>();
    }
    // Moves the car, at rest, into the volume at x (there is no ground: it barely starts to fall).
    void dunk(CarPhysics* car, float x, float z = 0) {
        car->thisRigidbody->setVelocity(eng::vec::zero);
        car->transform().setPosition({x, 0, z});
        steps(3);
    }
};

TEST_F(WaterTopTest, OnlyDrivingStatesDrownAndSpray) {
    struct Case { int step; bool drowns; };
    const Case cases[] = {{1, true}, {5, true}, {6, false}, {7, false}, {3, false}, {0, false}};
    float x = 0;
    for (const Case& c : cases) {
        ManageMission* mm = missions();
        pool(x, 3);
        CarPhysics* car = spawnCar({x, 30, 40});
        ASSERT_TRUE(car);
        car->manageMission = mm;
        Config::Step = c.step;
        const int step = c.step;
        dunk(car, x);
        EXPECT_EQ(drownings(), c.drowns ? 1 : 0) << step;
        EXPECT_EQ(car->thisRigidbody->useGravity(), !c.drowns) << step;
        Ombre* ombre = car->GetComponent<Ombre>();
        if (!c.drowns) {
            EXPECT_EQ(ombre->wetVolumes(false), 0) << step;
        }
        eng::Destroy(car->gameObject());
        eng::Destroy(mm->gameObject());
        steps(1);
        x += 100;
    }
}

TEST_F(WaterTopTest, ShallowWaterSpraysBothSidesWithoutDrowning) {
    WaterTop* w = pool(0, 0.3f);
    CarPhysics* car = spawnCar({0, 30, 40});
    ASSERT_TRUE(car);
    Config::Step = Config::stepInGame;
    dunk(car, 0);
    Ombre* ombre = car->GetComponent<Ombre>();
    EXPECT_EQ(w->nbColL, 1);
    EXPECT_EQ(w->nbColR, 1);
    EXPECT_TRUE(ombre->activeWaterSlipL && ombre->activeWaterSlipR);
    EXPECT_TRUE(ombre->waterSlipL->emitting);
    EXPECT_TRUE(car->thisRigidbody->useGravity());
    dunk(car, 0, 40);
    EXPECT_EQ(w->nbColL, 0);
    EXPECT_FALSE(ombre->activeWaterSlipL || ombre->activeWaterSlipR);
}

TEST_F(WaterTopTest, AWheelLeavingTheWaterInsideTheTunnelStillStopsTheSpray) {
    // The tunnel volume overlaps the water's north edge and runs on beyond it.
    WaterTop* w = pool(0, 0.3f, {0, 0, 6});
    CarPhysics* car = spawnCar({0, 30, 40});
    ASSERT_TRUE(car);
    Config::Step = Config::stepInGame;
    Ombre* ombre = car->GetComponent<Ombre>();
    auto at = [&](float z) { dunk(car, 0, z); };
    at(-2);  // in the water only
    EXPECT_TRUE(ombre->activeWaterSlipL);
    at(2.5f);  // water and tunnel
    EXPECT_TRUE(w->myTunnel->exceptWater);
    at(9);  // tunnel only: the water was left while the tunnel was occupied
    EXPECT_EQ(w->nbColL, 0);
    EXPECT_FALSE(ombre->activeWaterSlipL || ombre->activeWaterSlipR);
    at(40);  // out of both
    EXPECT_FALSE(w->myTunnel->exceptWater);
    EXPECT_EQ(w->myTunnel->nbCol, 0);
    at(-2);  // and the water works again
    EXPECT_TRUE(ombre->activeWaterSlipL);
}

TEST_F(WaterTopTest, AnExitWithoutItsEnterDoesNotLeaveTheCarProtected) {
    eng::GameObject* probe = eng::GameObject::Create("Probe");
    probe->layer = 8;
    auto* c = probe->AddComponent<eng::BoxCollider>();
    eng::GameObject* other = eng::GameObject::Create("Other");
    other->layer = 0;
    auto* o = other->AddComponent<eng::BoxCollider>();
    WaterExcept except;
    except.OnTriggerExit(*c);  // unmatched
    EXPECT_EQ(except.nbCol, 0);
    except.OnTriggerEnter(*c);
    except.OnTriggerEnter(*o);  // not the car
    EXPECT_TRUE(except.exceptWater);
    EXPECT_EQ(except.nbCol, 1);
    except.OnTriggerExit(*c);
    EXPECT_FALSE(except.exceptWater);
    except.OnTriggerEnter(*c);
    EXPECT_TRUE(except.exceptWater);  // protection works again after the floor
}

}  // namespace
}  // namespace vehicle_test
