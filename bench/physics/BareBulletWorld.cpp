#include "bench/physics/BareBulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace bench {

struct BareBulletWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleIndexVertexArray arrays;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    std::unique_ptr<btRigidBody> ground;  // static: mass 0, as Bullet's own demos make ground
    btBoxShape chassisShape{btVector3(kChassisHalf.x, kChassisHalf.y, kChassisHalf.z)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape blockShape{btVector3(1, 1, 1)};
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;
    GroundMesh mesh;
};

BareBulletWorld::BareBulletWorld(const GroundMesh& ground, int cars, int boxes, int blocks) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.world.setGravity(btVector3(0, -9.81f, 0));
    m.mesh = ground;
    btIndexedMesh part;
    part.m_numTriangles = int(m.mesh.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.mesh.indices.data());
    part.m_triangleIndexStride = 3 * int(sizeof(std::uint32_t));
    part.m_numVertices = int(m.mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.mesh.vertices.data());
    part.m_vertexStride = int(sizeof(eng::Vec3));
    m.arrays.addIndexedMesh(part, PHY_INTEGER);
    m.groundShape = std::make_unique<btBvhTriangleMeshShape>(&m.arrays, true, true);
    m.ground = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, m.groundShape.get()));
    m.world.addRigidBody(m.ground.get());
    m.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&m.world);

    btVector3 inertia;
    m.chassisShape.calculateLocalInertia(kCarMass, inertia);
    for (int i = 0; i < cars; ++i) {
        eng::Vec3 p = carStart(i, cars);
        btRigidBody::btRigidBodyConstructionInfo info(kCarMass, nullptr, &m.chassisShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        m.world.addRigidBody(body.get());
        auto v = std::make_unique<btRaycastVehicle>(m.tuning, body.get(), m.raycaster.get());
        v->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        const float zs[2] = {kWheelFrontZ, kWheelRearZ};
        for (int w = 0; w < 4; ++w) {
            btVector3 at((w % 2 ? 1.f : -1.f) * kWheelX, kWheelY, zs[w / 2]);
            btWheelInfo& wi = v->addWheel(at, down, axle, kSuspension, kWheelRadius, m.tuning, w < 2);
            wi.m_suspensionStiffness = 20;
            wi.m_wheelsDampingRelaxation = 2.3f;
            wi.m_wheelsDampingCompression = 4.4f;
            wi.m_frictionSlip = 1.2f;
        }
        m.world.addAction(v.get());
        m.bodies.push_back(std::move(body));
        m.vehicles.push_back(std::move(v));
    }
    for (int i = 0; i < blocks; ++i) {
        eng::Vec3 p = blockAt(i, blocks);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &m.blockShape);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        m.world.addRigidBody(body.get());
        m.bodies.push_back(std::move(body));
    }
    m.boxShape.calculateLocalInertia(20, inertia);
    for (int i = 0; i < boxes; ++i) {
        eng::Vec3 p = boxStart(i, boxes);
        btRigidBody::btRigidBodyConstructionInfo info(20, nullptr, &m.boxShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        m.world.addRigidBody(body.get());
        m.bodies.push_back(std::move(body));
    }
}

BareBulletWorld::~BareBulletWorld() {
    Impl& m = *impl_;
    for (auto& v : m.vehicles) m.world.removeAction(v.get());
    for (auto& b : m.bodies) m.world.removeRigidBody(b.get());
    m.world.removeRigidBody(m.ground.get());
}

void BareBulletWorld::step(float dt) {
    for (auto& v : impl_->vehicles) {
        v->applyEngineForce(2 * kDriveTorque / kWheelRadius / 2, 2);
        v->applyEngineForce(2 * kDriveTorque / kWheelRadius / 2, 3);
        v->setSteeringValue(-kSteerDegrees * 0.0174533f, 0);  // Bullet's positive steer turns left here
        v->setSteeringValue(-kSteerDegrees * 0.0174533f, 1);
    }
    impl_->world.stepSimulation(dt, 0);
}

int BareBulletWorld::awakeBodies() const {
    int n = 0;
    for (const auto& b : impl_->bodies)
        if (b->isActive() && !b->isStaticObject()) ++n;
    return n;
}

}  // namespace bench
