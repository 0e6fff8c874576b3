#pragma once
// A runtime with physics, a ground slab on the imposter ground layer and a
// hand-built traffic car: the parts TSSimpleCar expects and nothing else.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/CarDamageReceiver.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficCarAI.h"
#include "game/traffic/TrafficNavigation.h"

namespace traffic_test {

// Counts what a running arrest procedure would receive.
class DamageCounter : public CarDamageReceiver {
public:
    int calls = 0;
    void SetCarDamage() override { ++calls; }
};

class TrafficCarFixture : public ::testing::Test {
protected:
    TrafficCarFixture() {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        rt.addModule(&world);
    }
    ~TrafficCarFixture() override { Config::ResetToInitialValues(); }

    void steps(int n) { rt.runFrames(n, eng::Time::fixedDeltaTime); }
    void seconds(float s) { steps(int(s / eng::Time::fixedDeltaTime + 0.5f)); }

    eng::GameObject* ground(float topY = 0, int layer = 9) {
        eng::GameObject* g = eng::GameObject::Create("Ground");
        g->layer = layer;
        g->transform().setPosition({0, topY - 0.5f, 0});
        g->AddComponent<eng::BoxCollider>()->setSize({2000, 1, 2000});
        return g;
    }

    // A saloon-sized car: body on the root, wheels under RealCar, one box under ImposterCar.
    TSSimpleCar* makeCar(const eng::Vec3& at, float yaw = 0, int id = 0, const char* tag = "TrafficCar",
                         float navigationMaxSpeed = 1000) {
        eng::Runtime::Batch batch;
        eng::GameObject* root = eng::GameObject::Create("Traffic");
        root->tag = tag;
        root->transform().setPosition(at);
        root->transform().setEulerAngles({0, yaw, 0});
        auto* rb = root->AddComponent<eng::Rigidbody>();
        rb->setMass(1300);
        rb->setDrag(0.05f);
        rb->setAngularDrag(0.5f);
        auto* box = root->AddComponent<eng::BoxCollider>();
        box->setSize({1.8f, 1.1f, 4.5f});
        box->setCenter({0, 0.85f, 0});
        auto* engine = root->AddComponent<eng::AudioSource>();
        engine->clip = click();
        engine->loop = true;
        root->AddComponent<TrafficNavigation>()->navigationMaxSpeed = navigationMaxSpeed;
        root->AddComponent<TrafficCarAI>()->ID = id;
        root->AddComponent<ArrestAiController>()->setEnabled(false);
        auto* car = root->AddComponent<TSSimpleCar>();
        eng::GameObject* real = eng::GameObject::Create("RealCar", root);
        for (float z : {1.4f, -1.35f})
            for (float x : {-0.78f, 0.78f}) {
                eng::GameObject* w = eng::GameObject::Create("Wheel", real);
                w->transform().setLocalPosition({x, 0.42f, z});
                auto* wc = w->AddComponent<eng::WheelCollider>();
                wc->radius = 0.32f;
                wc->suspensionDistance = 0.2f;
                (z > 0 ? car->FrontWheels : car->BackWheels).push_back(wc);
            }
        eng::GameObject* imposter = eng::GameObject::Create("ImposterCar", root);
        car->RealCar = real;
        car->ImposterCar = imposter;
        eng::GameObject* com = eng::GameObject::Create("CoM", root);
        com->transform().setLocalPosition({0, 0.45f, 0.1f});
        car->CoM = com;
        eng::GameObject* smoke = eng::GameObject::Create("Smoke", root);
        smoke->transform().setLocalPosition({0, 1, 1.6f});
        auto* ps = smoke->AddComponent<eng::ParticleSystem>();
        ps->emitting = false;
        auto* hiss = smoke->AddComponent<eng::AudioSource>();
        hiss->clip = click();
        hiss->playOnAwake = false;
        car->crashedSmokes = ps;
        eng::GameObject* beacon = eng::GameObject::Create("Beacon", root);
        car->ArrestBeacon = beacon;
        return car;
    }

    static std::shared_ptr<eng::AudioClip> click() {
        static const auto clip = eng::synthClick();
        return clip;
    }

    eng::Runtime rt;
    eng::PhysicsWorld world;
};

}  // namespace traffic_test
