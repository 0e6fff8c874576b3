#pragma once
// A runtime with physics and the police car asset on flat ground, for the
// car's behaviour tests. The car is driven through CarPhysics directly, with
// the game state left at 0 so the input sources do not write the controls.
#include <gtest/gtest.h>

#include "content/cars/CarAssets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"

namespace vehicle_test {

class PoliceCarFixture : public ::testing::Test {
protected:
    PoliceCarFixture() {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        rt.addModule(&world);
        content::registerCarAssets();
    }
    ~PoliceCarFixture() override { Config::ResetToInitialValues(); }

    void steps(int n) { rt.runFrames(n, eng::Time::fixedDeltaTime); }
    void seconds(float s) { steps(int(s / eng::Time::fixedDeltaTime + 0.5f)); }

    eng::GameObject* flatGround(float size = 3000, int layer = 9) {
        eng::GameObject* g = eng::GameObject::Create("Road");
        g->layer = layer;
        g->transform().setPosition({0, -0.5f, 0});
        g->AddComponent<eng::BoxCollider>()->setSize({size, 1, size});
        return g;
    }

    // The car asset at `at`, settled on its wheels with the handbrake off.
    CarPhysics* spawnCar(const eng::Vec3& at = {0, 0.3f, 0}, float yaw = 0) {
        auto prefab = eng::Assets::LoadPrefab("car/Car1");
        EXPECT_TRUE(prefab);
        if (!prefab) return nullptr;
        eng::GameObject* car = eng::Instantiate(*prefab, at, eng::angleAxis(yaw, eng::vec::up));
        car->name = "Player";
        steps(2);
        CarPhysics* cp = car->GetComponent<CarPhysics>();
        cp->InputBreak(0);
        cp->InputMotor(0);
        steps(40);
        return cp;
    }

    eng::Runtime rt;
    eng::PhysicsWorld world;
};

}  // namespace vehicle_test
