#pragma once
// The generated city's lanes as the only ground (a strip under every lane, on
// the imposter ground layer), a player stand-in and the traffic manager with
// the real car assets: the traffic as the city scene runs it, without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/city/CityLayout.h"
#include "content/trafficcars/LaneSurface.h"
#include "content/trafficcars/TrafficCarAssets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficManager.h"

namespace trafficcars_test {

inline const city::CityLayout& sharedCity() {
    static const city::CityLayout layout = city::generateCity(20261222);
    return layout;
}

inline std::shared_ptr<const eng::CollisionMesh> laneGround() {
    static const std::shared_ptr<const eng::CollisionMesh> mesh = content::laneSurfaceMesh(sharedCity().lanes);
    return mesh;
}

class CityTrafficFixture : public ::testing::Test {
protected:
    CityTrafficFixture() {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        rt.addModule(&world);
        content::registerTrafficCarAssets();
        eng::GameObject* g = eng::GameObject::Create("Roads");
        g->layer = 9;
        g->AddComponent<eng::MeshCollider>()->setSharedMesh(laneGround());
    }
    ~CityTrafficFixture() override { Config::ResetToInitialValues(); }

    void frames(int n) { rt.runFrames(n, eng::Time::fixedDeltaTime); }
    void seconds(float s) { frames(int(s / eng::Time::fixedDeltaTime + 0.5f)); }

    // The player's car as the traffic sees it: a kinematic box named and tagged "Player" on layer 8.
    eng::GameObject* makePlayer(const eng::Vec3& at, float yawDegrees) {
        eng::GameObject* p = eng::GameObject::Create("Player");
        p->tag = "Player";
        p->layer = 8;
        p->transform().setPosition(at);
        p->transform().setEulerAngles({0, yawDegrees, 0});
        p->AddComponent<eng::Rigidbody>()->setKinematic(true);
        auto* box = p->AddComponent<eng::BoxCollider>();
        box->setSize({1.84f, 1.2f, 4.7f});
        box->setCenter({0, 0.8f, 0});
        return p;
    }

    TrafficManager* makeTraffic(int carCount, std::uint64_t seed = 5) {
        eng::GameObject* o = eng::GameObject::Create("Traffic");
        auto* tm = o->AddComponent<TrafficManager>();
        tm->lanes = &sharedCity().lanes;
        tm->carAssets = content::trafficCarAssetPaths();
        tm->settings.carCount = carCount;
        tm->seed = seed;
        return tm;
    }

    static bool finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    eng::Runtime rt;
    eng::PhysicsWorld world;
};

}  // namespace trafficcars_test
