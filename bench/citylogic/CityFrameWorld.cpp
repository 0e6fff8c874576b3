#include "bench/citylogic/CityFrameWorld.h"

#include <cmath>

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
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficManager.h"

namespace bench {

namespace {

const city::CityLayout& layout() {
    static const city::CityLayout c = city::generateCity(20261222);
    return c;
}

}  // namespace

const eng::CollisionMesh& CityFrameWorld::ground() {
    static const auto mesh = content::laneSurfaceMesh(layout().lanes);
    return *mesh;
}

struct CityFrameWorld::Impl {
    eng::Runtime rt;
    eng::PhysicsWorld world;
    TrafficManager* traffic = nullptr;
};

CityFrameWorld::CityFrameWorld(int cars) : impl_(std::make_unique<Impl>()) {
    eng::Assets::clearAll();
    impl_->rt.addModule(&impl_->world);
    content::registerTrafficCarAssets();
    const city::CityLayout& c = layout();

    eng::GameObject* roads = eng::GameObject::Create("Roads");
    roads->layer = 9;
    auto shared = std::make_shared<eng::CollisionMesh>(ground());
    roads->AddComponent<eng::MeshCollider>()->setSharedMesh(shared);

    // The player stands on the lane nearest the centre of downtown.
    auto downtown = c.lanes.nearest(c.cityCenter + eng::Vec3{40, 0, 40}, 200.f, true);
    eng::GameObject* player = eng::GameObject::Create("Player");
    player->tag = "Player";
    player->layer = 8;
    if (downtown) {
        player->transform().setPosition(downtown->point);
        player->transform().setEulerAngles({0, std::atan2(downtown->direction.x, downtown->direction.z) * eng::kRad2Deg, 0});
    }
    player->AddComponent<eng::Rigidbody>()->setKinematic(true);
    player->AddComponent<eng::BoxCollider>()->setSize({1.84f, 1.2f, 4.7f});

    auto* tm = eng::GameObject::Create("Traffic")->AddComponent<TrafficManager>();
    tm->lanes = &c.lanes;
    tm->carAssets = content::trafficCarAssetPaths();
    tm->settings.carCount = cars;
    tm->settings.maxSpawnsPerUpdate = 10;
    tm->settings.minSpacing = 14;
    tm->seed = 17;
    impl_->traffic = tm;
    // Fill the city, then let the first real cars settle on their wheels.
    for (int i = 0; i < 1500 && liveCars() < cars; ++i) frame();
    for (int i = 0; i < 100; ++i) frame();
}

CityFrameWorld::~CityFrameWorld() = default;

void CityFrameWorld::frame() { impl_->rt.step(eng::Time::fixedDeltaTime); }

int CityFrameWorld::liveCars() const { return int(impl_->traffic->liveCars().size()); }

int CityFrameWorld::realCars() const {
    int n = 0;
    for (TSSimpleCar* car : impl_->traffic->liveCars()) n += !car->superSimplePhysics;
    return n;
}

void CityFrameWorld::carPlaces(std::vector<eng::Vec3>& positions, std::vector<float>& yaws) const {
    positions.clear();
    yaws.clear();
    for (TSSimpleCar* car : impl_->traffic->liveCars()) {
        positions.push_back(car->transform().position());
        const eng::Vec3 f = car->transform().forward();
        yaws.push_back(std::atan2(f.x, f.z) * eng::kRad2Deg);
    }
}

}  // namespace bench
