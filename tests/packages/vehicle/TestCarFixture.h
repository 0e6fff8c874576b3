#pragma once
// A bare car on the vehicle package: box body, four physics wheels driven by
// a CarController, on a long flat ground. No game code.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Runtime.h"
#include "packages/vehicle/CarController.h"

namespace vehicle_pkg_test {

class TestCarFixture : public ::testing::Test {
protected:
    TestCarFixture() { rt.addModule(&world); }

    void steps(int n) { rt.runFrames(n, eng::Time::fixedDeltaTime); }
    void seconds(float s) { steps(int(s / eng::Time::fixedDeltaTime + 0.5f)); }

    eng::GameObject* ground(float size = 3000) {
        eng::GameObject* g = eng::GameObject::Create("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->AddComponent<eng::BoxCollider>()->setSize({size, 1, size});
        return g;
    }

    vehicle::CarController* car(const eng::Vec3& at = {0, 0.2f, 0}, float yaw = 0) {
        eng::GameObject* g = eng::GameObject::Create("Car");
        g->transform().setPosition(at);
        g->transform().setRotation(eng::angleAxis(yaw, eng::vec::up));
        auto* rb = g->AddComponent<eng::Rigidbody>();
        rb->setMass(1400);
        rb->setDrag(0.05f);
        rb->setAngularDrag(0.5f);
        rb->setCenterOfMass({0, 0.45f, 0.08f});
        eng::GameObject* hull = eng::GameObject::Create("Hull", g);
        hull->transform().setLocalPosition({0, 0.62f, 0});
        hull->AddComponent<eng::BoxCollider>()->setSize({1.82f, 0.62f, 4.6f});
        eng::GameObject* cabin = eng::GameObject::Create("Cabin", g);
        cabin->transform().setLocalPosition({0, 1.2f, -0.35f});
        cabin->AddComponent<eng::BoxCollider>()->setSize({1.5f, 0.55f, 2.4f});
        auto* c = g->AddComponent<vehicle::CarController>();
        const struct { float x, z; bool front; } at4[] = {{-0.79f, 1.42f, true}, {0.79f, 1.42f, true}, {-0.79f, -1.38f, false}, {0.79f, -1.38f, false}};
        int i = 0;
        for (auto w : at4) {
            eng::GameObject* wo = eng::GameObject::Create("Wheel" + std::to_string(i++), g);
            wo->transform().setLocalPosition({w.x, 0.46f, w.z});
            auto* wc = wo->AddComponent<eng::WheelCollider>();
            wc->radius = 0.34f;
            wc->mass = 22;
            wc->suspensionDistance = 0.24f;
            wc->suspensionSpring = {38000, 4200, 0.5f};
            wc->forceAppPointDistance = 0.25f;
            vehicle::CarWheel cw;
            cw.collider = wc;
            cw.steer = w.front;
            cw.drive = cw.handbrake = !w.front;
            cw.left = w.x < 0;
            c->wheels.push_back(cw);
        }
        steps(40);
        return c;
    }

    static float yawRate(vehicle::CarController* c) { return c->body()->angularVelocity().y; }

    eng::Runtime rt;
    eng::PhysicsWorld world;
};

}  // namespace vehicle_pkg_test
