#pragma once
// The generated city's lanes as the only ground (a strip under every lane on
// the imposter ground layer), a player stand-in and the traffic manager with
// the real car assets: the traffic as the city scene runs it, without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/city/CityLayout.h"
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

// A 5.5 m strip under every lane, following its height (bridges, the tunnel).
inline std::shared_ptr<const eng::CollisionMesh> laneGround(const traffic::LaneGraph& graph) {
    static std::shared_ptr<eng::CollisionMesh> mesh;
    if (mesh) return mesh;
    mesh = std::make_shared<eng::CollisionMesh>();
    for (const traffic::Lane& lane : graph.lanes())
        for (std::size_t i = 0; i + 1 < lane.points.size(); ++i) {
            eng::Vec3 a = lane.points[i], b = lane.points[i + 1];
            eng::Vec3 d{b.x - a.x, 0, b.z - a.z};
            float len = std::sqrt(d.x * d.x + d.z * d.z);
            if (len < 1e-3f) continue;
            eng::Vec3 side = eng::Vec3{d.z, 0, -d.x} * (2.75f / len);
            eng::Vec3 along = d * (0.5f / len);  // overlap the next piece so no seam opens in curves
            auto first = std::uint32_t(mesh->vertices.size());
            for (eng::Vec3 v : {a - side - along, a + side - along, b + side + along, b - side + along}) mesh->vertices.push_back(v);
            for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) mesh->indices.push_back(first + k);
        }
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
        g->AddComponent<eng::MeshCollider>()->setSharedMesh(laneGround(sharedCity().lanes));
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
