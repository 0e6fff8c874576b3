// The city as the player's car first meets it: start-up creates the car at
// the default start and it settles on the ground there, upright, without
// sinking through or sliding away.
#include <gtest/gtest.h>

#include "content/cars/CarAssets.h"
#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "content/services/ServiceAssets.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "game/core/StartUp.h"

namespace content::testing {
namespace {

TEST(PlayerCarOnCity, StartUpCarSettlesOnTheGroundAtTheDefaultStart) {
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    rt.addModule(&physics);
    registerServiceAssets();
    registerCarAssets();
    registerCityAssets();
    rt.registerScene("FreeFlightCarTest", 3, [] {
        auto* s = eng::GameObject::Create("StartUp")->AddComponent<StartUp>();
        s->FromInGame = true;
        s->initCAR = true;
        buildFreeFlightCity(cityLayout());
    });
    rt.loadSceneNow("FreeFlightCarTest");
    rt.runFrames(180, 1.f / 60.f);
    eng::GameObject* car = eng::GameObject::Find("Player");
    ASSERT_NE(car, nullptr);
    const eng::Vec3 p = car->transform().position();
    const eng::Vec3 start{StartUp::kDefaultStartX, StartUp::kDefaultStartY, StartUp::kDefaultStartZ};
    EXPECT_LT(std::abs(p.x - start.x) + std::abs(p.z - start.z), 1.f) << "the car moved off its place";
    EXPECT_NEAR(p.y, cityLayout().terrain.height(p.x, p.z), 1.5f) << "the car is not standing on the ground";
    EXPECT_GT(car->transform().up().y, 0.95f) << "the car is not upright";
    auto* rb = car->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_LT(glm::length(rb->velocity()), 0.3f) << "the car does not come to rest";
}

}  // namespace
}  // namespace content::testing
