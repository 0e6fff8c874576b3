#include "bench/physics/BareBulletWorld.h"

#include "bench/common/BareBulletScene.h"

namespace bench {

struct BareBulletWorld::Impl {
    explicit Impl(const GroundMesh& ground) : scene(ground.vertices, ground.indices) {}
    BareBulletScene scene;
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape blockShape{btVector3(1, 1, 1)};
};

BareBulletWorld::BareBulletWorld(const GroundMesh& ground, int cars, int boxes, int blocks)
    : impl_(std::make_unique<Impl>(ground)) {
    BareBulletScene& s = impl_->scene;
    BareVehicleBuild car;
    car.mass = kCarMass;
    car.chassisHalf = btVector3(kChassisHalf.x, kChassisHalf.y, kChassisHalf.z);
    car.wheelX = kWheelX;
    car.wheelY = kWheelY;
    car.frontZ = kWheelFrontZ;
    car.rearZ = kWheelRearZ;
    car.wheelRadius = kWheelRadius;
    car.suspension = kSuspension;
    for (int i = 0; i < cars; ++i) {
        const eng::Vec3 p = carStart(i, cars);
        btTransform start;
        start.setIdentity();
        start.setOrigin(btVector3(p.x, p.y, p.z));
        s.addVehicle(start, car);
    }
    for (int i = 0; i < blocks; ++i) {
        const eng::Vec3 p = blockAt(i, blocks);
        s.addBody(impl_->blockShape, 0, btVector3(p.x, p.y, p.z));
    }
    for (int i = 0; i < boxes; ++i) {
        const eng::Vec3 p = boxStart(i, boxes);
        s.addBody(impl_->boxShape, 20, btVector3(p.x, p.y, p.z));
    }
}

BareBulletWorld::~BareBulletWorld() = default;

void BareBulletWorld::step(float dt) {
    for (auto& v : impl_->scene.vehicles()) {
        v->applyEngineForce(2 * kDriveTorque / kWheelRadius / 2, 2);
        v->applyEngineForce(2 * kDriveTorque / kWheelRadius / 2, 3);
        v->setSteeringValue(-kSteerDegrees * 0.0174533f, 0);  // Bullet's positive steer turns left here
        v->setSteeringValue(-kSteerDegrees * 0.0174533f, 1);
    }
    impl_->scene.world().stepSimulation(dt, 0);
}

int BareBulletWorld::awakeBodies() const {
    int n = 0;
    for (const auto& b : impl_->scene.bodies())
        if (b->isActive() && !b->isStaticObject()) ++n;
    return n;
}

}  // namespace bench
