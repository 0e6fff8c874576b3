// Every civilian car asset carries what the traffic car and the dispatcher
// expect, and rests on its four wheels when it is real.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/trafficcars/TrafficCarModel.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/TrafficCarAI.h"
#include "game/traffic/TrafficNavigation.h"
#include "game/traffic/TrafficWheelPoser.h"
#include "tests/content/trafficcars/CityTrafficFixture.h"

namespace trafficcars_test {
namespace {

class TrafficCarAssets : public ::testing::Test {
protected:
    TrafficCarAssets() {
        eng::Assets::clearAll();
        rt.addModule(&world);
        content::registerTrafficCarAssets();
        eng::GameObject* g = eng::GameObject::Create("Ground");
        g->layer = 9;
        g->transform().setPosition({0, -0.5f, 0});
        g->AddComponent<eng::BoxCollider>()->setSize({4000, 1, 4000});
    }
    eng::Runtime rt;
    eng::PhysicsWorld world;
};

TEST_F(TrafficCarAssets, EveryModelIsACompleteTrafficCar) {
    const auto paths = content::trafficCarAssetPaths();
    ASSERT_GE(paths.size(), 6u);
    int arrestable = 0;
    float x = 0;
    for (const std::string& path : paths) {
        auto prefab = eng::Assets::LoadPrefab(path);
        ASSERT_TRUE(prefab) << path;
        eng::GameObject* car = eng::Instantiate(*prefab, {x += 20, 0, 0}, eng::quatIdentity());
        ASSERT_NE(car, nullptr) << path;
        rt.runFrames(1, eng::Time::fixedDeltaTime);
        EXPECT_EQ(car->tag, "TrafficCar") << path;
        auto* sc = car->GetComponent<TSSimpleCar>();
        ASSERT_NE(sc, nullptr) << path;
        EXPECT_EQ(sc->FrontWheels.size(), 2u) << path;
        EXPECT_EQ(sc->BackWheels.size(), 2u) << path;
        EXPECT_TRUE(sc->RealCar && sc->ImposterCar) << path;
        EXPECT_TRUE(sc->CoM && sc->crashedSmokes && sc->ArrestBeaconRenderer) << path;
        EXPECT_TRUE(sc->audioSource && sc->audioSource->clip) << path;
        EXPECT_TRUE(sc->crashedSmokes->GetComponent<eng::AudioSource>()) << path;
        EXPECT_FALSE(sc->ArrestBeacon->activeSelf()) << path;
        EXPECT_TRUE(sc->trafficAI && sc->trafficNav) << path;
        ASSERT_TRUE(sc->arrestAI) << path;
        EXPECT_FALSE(sc->arrestAI->enabled()) << path;  // the fleeing driver waits for a chase
        EXPECT_TRUE(sc->superSimplePhysics) << path;
        EXPECT_TRUE(sc->ImposterCar->GetComponentInChildren<eng::MeshRenderer>()) << path;
        EXPECT_TRUE(sc->RealCar->GetComponentInChildren<eng::MeshRenderer>(true)) << path;
        arrestable += sc->CanBeArrested;
    }
    EXPECT_GE(arrestable, int(paths.size()) - 1);  // most can be offered as a suspect
    EXPECT_TRUE(eng::Assets::LoadPrefab("WatterSplash"));
}

TEST_F(TrafficCarAssets, SuccessiveCarsOfAModelTakeDifferentPaints) {
    auto prefab = eng::Assets::LoadPrefab("trafficcar/Saloon");
    ASSERT_TRUE(prefab);
    std::set<const void*> bodies;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* car = eng::Instantiate(*prefab, {float(i) * 10, 0, 50}, eng::quatIdentity());
        auto* body = car->GetComponent<TSSimpleCar>()->RealCar->GetComponentInChildren<eng::MeshRenderer>(true);
        bodies.insert(body->mesh.get());
    }
    EXPECT_EQ(bodies.size(), 3u);
}

TEST_F(TrafficCarAssets, RealCarsRestUprightOnTheirWheels) {
    float x = 0;
    for (const std::string& path : content::trafficCarAssetPaths()) {
        eng::GameObject* car = eng::Instantiate(*eng::Assets::LoadPrefab(path), {x += 25, 0.05f, -80}, eng::quatIdentity());
        auto* sc = car->GetComponent<TSSimpleCar>();
        rt.runFrames(1, eng::Time::fixedDeltaTime);
        sc->MakeItReal(true);
        sc->body->setVelocity(eng::vec::zero);
        sc->SetPause(true, false);  // full brake
        rt.runFrames(150, eng::Time::fixedDeltaTime);
        const eng::Vec3 p = car->transform().position();
        EXPECT_NEAR(p.y, 0.f, 0.12f) << path;
        EXPECT_GT(car->transform().up().y, 0.99f) << path;
        EXPECT_LT(glm::length(sc->body->velocity()), 0.05f) << path;
        for (auto& w : sc->BackWheels) EXPECT_TRUE(w->isGrounded()) << path;
        // The wheel models follow their physics wheels: each tyre stands on the ground.
        auto* poser = sc->RealCar->GetComponent<TrafficWheelPoser>();
        ASSERT_NE(poser, nullptr) << path;
        for (const auto& pair : poser->wheels)
            EXPECT_NEAR(pair.model->transform().position().y, pair.wheel->radius, 0.06f) << path;
        EXPECT_FALSE(sc->crashed) << path;
    }
}

}  // namespace
}  // namespace trafficcars_test
