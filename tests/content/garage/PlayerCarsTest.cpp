// The ten player cars: distinct bodies with the paint layout the painter
// uses, garage models that describe themselves, the police sedan's tuning
// kept, and handling that follows the ratings the garage shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/cars/CarAssets.h"
#include "content/cars/CarDesigns.h"
#include "engine/physics/MeshCollider.h"
#include "game/garage/CarInfo.h"
#include "game/garage/CarLock.h"
#include "packages/vehicle/CarController.h"
#include "tests/game/vehicle/PoliceCarFixture.h"

namespace {

using content::CarDesign;

// Checks the table of car designs and the prefabs that belong to it. The plain tests read
// content::carDesigns(), the garage's lock rule and content::handlingFor without creating a car;
// the CarAssets tests load a "carModel/" or "car/" prefab by car number, instantiate it, let the
// world run where needed and compare its components with the design, the controller's defaults or
// the garage's settings. Cars made in a loop are destroyed before the next one is created, so each
// is tested alone.
TEST(PlayerCars, TenDistinctCarsWithSoundBodies) {
    const auto& all = content::carDesigns();
    ASSERT_EQ(all.size(), 10u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const CarDesign& d = all[i];
        SCOPED_TRACE(d.id);
        // Numbers run from 1 in table order; the price test relies on this when it turns a number
        // back into a list index, and prefab names are built from it.
        EXPECT_EQ(d.number, int(i) + 1);
        EXPECT_EQ(d.id, "Car" + std::to_string(d.number));
        ids.insert(d.id);
        EXPECT_TRUE(content::carmesh::isConvexLoop(d.shape.hull.points));
        EXPECT_TRUE(content::carmesh::isConvexLoop(d.shape.cabin.points));
        // The wheels sit under the body.
        EXPECT_LT(d.frontZ + d.wheelRadius, d.halfLength() + 0.05f);
        // Mirrors the check at the nose: the rear is at negative z, and the tyre's last edge may
        // pass the tail by less than 5 cm.
        EXPECT_GT(d.rearZ - d.wheelRadius, -d.halfLength() - 0.05f);
        // Set against half the width, so track counts as a wheel's distance from the centre line,
        // not the distance between left and right wheels.
        EXPECT_LT(d.track, d.halfWidth());
        for (const CarDesign& other : all) {
            if (other.number == d.number) continue;
            // No two silhouettes alike: length or roof height tells them apart.
            const bool differ = std::abs(other.shape.length - d.shape.length) > 0.05f ||
                                std::abs(other.shape.roofHeight() - d.shape.roofHeight()) > 0.05f;
            // One clear difference is enough: cars 4 cm apart in length pass if their roofs differ
            // by 10 cm, and fail if the roofs differ by 4 cm too.
            EXPECT_TRUE(differ) << "like " << other.id;
        }
    }
    EXPECT_EQ(ids.size(), 10u);
}

TEST(PlayerCars, PricesAndTimeLocksFollowTheGaragesRules) {
    for (const CarDesign& d : content::carDesigns()) {
        SCOPED_TRACE(d.id);
        const int listIndex = d.number - 1;
        // A car the garage never sells shows no price it could never charge.
        if (garage::neverPriceLocked(listIndex)) {
            // With the checks below, such a car must be time-locked instead, unless it is the
            // first one.
            EXPECT_EQ(d.price, 0);
        }
        // A car has at most one kind of lock; the last check adds that cars after the first have
        // at least one.
        EXPECT_FALSE(d.price > 0 && d.timeLockDays > 0);
        if (d.number == 1) {
            EXPECT_EQ(d.price, 0);
            EXPECT_EQ(d.timeLockDays, 0);
        } else {
            EXPECT_TRUE(d.price > 0 || d.timeLockDays > 0) << "every other car is earned";
        }
    }
}

class CarAssets : public vehicle_test::PoliceCarFixture {};

TEST_F(CarAssets, GarageModelsDescribeThemselvesAndCarryPaintCoordinates) {
    for (const CarDesign& d : content::carDesigns()) {
        SCOPED_TRACE(d.id);
        auto prefab = eng::Assets::LoadPrefab("carModel/Car" + std::to_string(d.number));
        // ASSERT leaves the whole test at once, so cars after the first missing prefab are not
        // looked at, while a failed EXPECT lets the loop go on.
        ASSERT_TRUE(prefab);
        eng::GameObject* car = eng::Instantiate(*prefab);
        CarInfo* info = car->GetComponent<CarInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ID, d.id);
        EXPECT_EQ(info->Acc100, d.acc100);
        EXPECT_EQ(info->StarToUnlock, d.price);
        // The design counts days but the garage model only carries a yes or no, so 1 day and 30
        // days both give true here.
        EXPECT_EQ(info->TimeToUnlock, d.timeLockDays > 0);
        ASSERT_NE(info->bodyMaterial(), nullptr);
        ASSERT_TRUE(info->MainTexture);
        EXPECT_EQ(info->bodyMaterial()->mainTexture, info->MainTexture->mainTexture);
        // Front wheels first, the rear pair (2 and 3) behind; right-hand ones at x > 0.
        for (int w = 0; w < 4; ++w) {
            ASSERT_TRUE(info->wheels[std::size_t(w)]);
            const eng::Vec3 p = info->wheels[std::size_t(w)]->transform().localPosition();
            // The index encodes the corner: 0 front left, 1 front right, 2 rear left, 3 rear
            // right. Wheel 3 must therefore give z < 0 and x > 0.
            EXPECT_EQ(p.z < 0, w >= 2);
            EXPECT_EQ(p.x > 0, w % 2 == 1);
        }
        // The painter finds texture coordinates on the body: one per vertex, inside the picture.
        auto* collider = info->BodyRenderer->gameObject()->GetComponent<eng::MeshCollider>();
        // Coordinates are read from the collider's mesh, and the collider has to sit on the same
        // object as the body's renderer.
        ASSERT_NE(collider, nullptr);
        ASSERT_TRUE(collider->sharedMesh());
        const auto& mesh = *collider->sharedMesh();
        ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size());
        for (const eng::Vec2& uv : mesh.uvs) {
            EXPECT_GE(uv.x, 0.f);
            EXPECT_LE(uv.x, 1.f);
            EXPECT_GE(uv.y, 0.f);
            EXPECT_LE(uv.y, 1.f);
        }
        eng::Destroy(car);
        steps(1);
    }
}

TEST_F(CarAssets, ThePoliceSedanKeepsTheTuningTheCityWasDrivenWith) {
    auto prefab = eng::Assets::LoadPrefab("car/Car1");
    ASSERT_TRUE(prefab);
    eng::GameObject* car = eng::Instantiate(*prefab);
    auto* ctl = car->GetComponent<vehicle::CarController>();
    ASSERT_NE(ctl, nullptr);
    // A freshly built controller supplies the expected values, so a change to the defaults moves
    // both sides together; only the top speeds and the mass are pinned to numbers.
    const vehicle::CarController defaults;
    EXPECT_EQ(ctl->realMaxspeed, 200.f);
    EXPECT_EQ(ctl->maxspeed, 200.f);
    EXPECT_EQ(ctl->powertrain.settings().maxTorque, defaults.powertrain.settings().maxTorque);
    EXPECT_EQ(ctl->steerRate, defaults.steerRate);
    EXPECT_EQ(ctl->highSpeedSteerAngle, defaults.highSpeedSteerAngle);
    EXPECT_EQ(ctl->antiRollFront, defaults.antiRollFront);
    EXPECT_EQ(car->GetComponent<eng::Rigidbody>()->mass(), 1400.f);
}

TEST_F(CarAssets, EveryCarDrivesAndTheQuickestRatingsAreTheQuickestCars) {
    flatGround();
    std::vector<std::pair<float, float>> accAndSpeed;  // rating, m/s after 3 s of full throttle
    for (const CarDesign& d : content::carDesigns()) {
        SCOPED_TRACE(d.id);
        auto prefab = eng::Assets::LoadPrefab("car/Car" + std::to_string(d.number));
        ASSERT_TRUE(prefab);
        // Starts 0.3 above the ground, so the car drops onto its wheels instead of beginning
        // inside the floor.
        eng::GameObject* car = eng::Instantiate(*prefab, {0, 0.3f, 0}, eng::quatIdentity());
        car->name = "Player";
        steps(2);
        CarPhysics* cp = car->GetComponent<CarPhysics>();
        ASSERT_NE(cp, nullptr);
        // Brake and throttle are both released first, so that the three timed seconds start from a
        // car that is not being driven.
        cp->InputBreak(0);
        cp->InputMotor(0);
        steps(40);  // settles on its wheels
        // The y of the up vector is the cosine of the tilt: 0.95 allows about 18 degrees, and the
        // 0.9 after the sprint about 26.
        EXPECT_GT(car->transform().up().y, 0.95f);
        cp->InputMotor(1);
        seconds(3);
        EXPECT_GT(cp->Speed, 8.f);
        EXPECT_GT(car->transform().up().y, 0.9f) << "stays on its wheels";
        accAndSpeed.emplace_back(d.acc100, cp->Speed);
        eng::Destroy(car);
        steps(2);
    }
    // The best-rated car pulls away from the worst-rated one.
    const auto [slowest, quickest] = std::minmax_element(accAndSpeed.begin(), accAndSpeed.end());
    // Pairs compare by rating first and by speed on a tie, so both ends are picked by rating, not
    // by measured speed. If the worst-rated car reached 10 m/s, the best-rated one would need more
    // than 11.5.
    EXPECT_GT(quickest->second, slowest->second * 1.15f) << "rating " << quickest->first << " vs " << slowest->first;
}

TEST_F(CarAssets, TheCityCarWearsTheTyresAndSmokeChosenInTheGarage) {
    flatGround();
    // Both choices are made before any car exists, so they are already in place when a car starts
    // up.
    Config::TIRE = 3;
    Config::COLORSMOKE = {0.15f, 0.4f, 1, 1};
    for (int number : {1, 4, 10}) {
        SCOPED_TRACE(number);
        eng::GameObject* car = eng::Instantiate(*eng::Assets::LoadPrefab("car/Car" + std::to_string(number)), {0, 0.3f, 0}, eng::quatIdentity());
        steps(2);
        auto* ctl = car->GetComponent<vehicle::CarController>();
        ASSERT_EQ(ctl->wheels.size(), 4u);
        for (const vehicle::CarWheel& w : ctl->wheels) {
            ASSERT_TRUE(w.model);
            // Exactly one child means that the chosen tyre is the only model hanging on the wheel,
            // with no other left beside it.
            ASSERT_EQ(w.model->transform().childCount(), 1);
            EXPECT_EQ(w.model->transform().GetChild(0)->gameObject()->name, "Tire3(Clone)");
        }
        EXPECT_EQ(ctl->groundMaterials[0].smokeColor.b, 1.f);
        EXPECT_NEAR(ctl->groundMaterials[0].smokeColor.g, 0.4f, 1e-6f);
        eng::Destroy(car);
        steps(1);
    }
}

TEST(PlayerCars, HandlingFollowsTheRatings) {
    const auto& all = content::carDesigns();
    for (const CarDesign& a : all)
        for (const CarDesign& b : all) {
            const content::Handling ha = content::handlingFor(a), hb = content::handlingFor(b);
            // The loops visit each pair in both orders, so testing one direction is enough. Equal
            // ratings, and a car paired with itself, demand nothing.
            if (a.speed100 > b.speed100) {
                EXPECT_GT(ha.topSpeedKmh, hb.topSpeedKmh) << a.id << " " << b.id;
            }
            if (a.acc100 > b.acc100) {
                // Acceleration depends on torque per kilogram, not torque alone: 280 on 1000 kg
                // (0.28) beats 350 on 1400 kg (0.25).
                EXPECT_GT(ha.maxTorque / a.mass, hb.maxTorque / b.mass) << a.id << " " << b.id;
            }
            if (a.hand100 > b.hand100) {
                EXPECT_GT(ha.steerScale, hb.steerScale) << a.id << " " << b.id;
            }
        }
}

}  // namespace
