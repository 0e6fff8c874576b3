#include "bench/citylogic/BareVehicleWorld.h"

#include "bench/common/BareBulletScene.h"

namespace bench {

struct BareVehicleWorld::Impl {
    explicit Impl(const eng::CollisionMesh& ground) : scene(ground.vertices, ground.indices) {}
    BareBulletScene scene;
};

BareVehicleWorld::BareVehicleWorld(const eng::CollisionMesh& ground, const std::vector<eng::Vec3>& starts,
                                   const std::vector<float>& yaws)
    : impl_(std::make_unique<Impl>(ground)) {
    BareVehicleBuild car;  // a traffic saloon's size
    car.mass = 1350;
    car.chassisHalf = btVector3(0.9f, 0.45f, 2.3f);
    car.wheelX = 0.78f;
    car.wheelY = -0.2f;
    car.frontZ = 1.4f;
    car.rearZ = -1.35f;
    car.wheelRadius = 0.32f;
    car.suspension = 0.2f;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const eng::Vec3 p = starts[i];
        btTransform start;
        start.setIdentity();
        start.setOrigin(btVector3(p.x, p.y + 0.8f, p.z));
        start.setRotation(btQuaternion(btVector3(0, 1, 0), yaws[i] * 0.0174533f));
        impl_->scene.addVehicle(start, car);
    }
}

BareVehicleWorld::~BareVehicleWorld() = default;

void BareVehicleWorld::step(float dt) {
    for (auto& v : impl_->scene.vehicles()) {
        const float speed = float(v->getCurrentSpeedKmHour()) / 3.6f;
        const float force = speed < 12.f ? 1500.f : 0.f;  // hold about city speed
        v->applyEngineForce(force, 2);
        v->applyEngineForce(force, 3);
    }
    impl_->scene.world().stepSimulation(dt, 0);
}

}  // namespace bench
