#pragma once
// The proving ground loaded headless with its police car, driven by script
// through the car adapter. The controls' root is switched off so that no
// input source writes the car's inputs in between.
#include <gtest/gtest.h>

#include <cmath>

#include "content/provingground/ProvingGround.h"
#include "content/provingground/ProvingGroundLayout.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"

namespace vehicle_test {

class ProvingGroundFixture : public ::testing::Test {
protected:
    explicit ProvingGroundFixture(bool drift = false) {
        Config::ResetToInitialValues();
        Config::MODE_DRIFT = drift;
        eng::Assets::clearAll();
        rt.addModule(&world);
        content::registerProvingGround(rt, 0);
        rt.loadSceneNow(content::proving::kSceneName);
        steps(2);
        eng::GameObject* player = eng::GameObject::Find("Player");
        EXPECT_TRUE(player);
        if (!player) return;
        player->GetComponent<MyPlayerManager>()->setEnabled(false);
        car = player->GetComponent<CarPhysics>();
        Config::Step = Config::stepInGame;
        car->InputBreak(0);
        car->InputMotor(0);
        steps(30);
    }
    ~ProvingGroundFixture() override { Config::ResetToInitialValues(); }

    void steps(int n) { rt.runFrames(n, eng::Time::fixedDeltaTime); }
    void seconds(float s) { steps(int(s / eng::Time::fixedDeltaTime + 0.5f)); }

    // Puts the car at rest at p, facing yaw degrees (0 = north, 90 = east).
    void place(const eng::Vec3& p, float yaw) {
        eng::Rigidbody* rb = car->thisRigidbody.get();
        car->transform().setPosition(p);
        car->transform().setRotation(eng::angleAxis(yaw, eng::vec::up));
        rb->setVelocity(eng::vec::zero);
        rb->setAngularVelocity(eng::vec::zero);
        car->ResetPhysics();
        car->InputMotor(0);
        car->InputSteer(0);
        steps(40);
    }

    eng::Vec3 position() const { return car->transform().position(); }
    float uprightness() const { return car->transform().up().y; }

    // Steers towards a point, holding a speed with the digital throttle.
    void driveTowards(const eng::Vec3& target, float speed) {
        const eng::Vec3 local = car->transform().InverseTransformPoint(target);
        car->InputSteer(std::clamp(std::atan2(local.x, local.z) * 2.5f, -1.f, 1.f));
        car->InputMotor(car->Speed < speed ? 1.f : 0.f);
        car->AddInertie(car->Speed >= speed);
    }

    eng::Runtime rt;
    eng::PhysicsWorld world;
    CarPhysics* car = nullptr;
};

}  // namespace vehicle_test
