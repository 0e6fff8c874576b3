#include "bench/citylogic/BareVehicleWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace bench {

namespace {
constexpr float kMass = 1350, kWheelRadius = 0.32f, kSuspension = 0.2f;
const btVector3 kChassisHalf(0.9f, 0.45f, 2.3f);
}  // namespace

struct BareVehicleWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleIndexVertexArray arrays;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    std::unique_ptr<btRigidBody> ground;
    btBoxShape chassis{kChassisHalf};
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;
    eng::CollisionMesh mesh;
};

BareVehicleWorld::BareVehicleWorld(const eng::CollisionMesh& ground, const std::vector<eng::Vec3>& starts,
                                   const std::vector<float>& yaws)
    : impl_(std::make_unique<Impl>()) {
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
    m.chassis.calculateLocalInertia(kMass, inertia);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const eng::Vec3 p = starts[i];
        btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &m.chassis, inertia);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(p.x, p.y + 0.8f, p.z));
        t.setRotation(btQuaternion(btVector3(0, 1, 0), yaws[i] * 0.0174533f));
        info.m_startWorldTransform = t;
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        m.world.addRigidBody(body.get());
        auto v = std::make_unique<btRaycastVehicle>(m.tuning, body.get(), m.raycaster.get());
        v->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        for (int w = 0; w < 4; ++w) {
            btVector3 at((w % 2 ? 1.f : -1.f) * 0.78f, -0.2f, w < 2 ? 1.4f : -1.35f);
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
}

BareVehicleWorld::~BareVehicleWorld() {
    Impl& m = *impl_;
    for (auto& v : m.vehicles) m.world.removeAction(v.get());
    for (auto& b : m.bodies) m.world.removeRigidBody(b.get());
    m.world.removeRigidBody(m.ground.get());
}

void BareVehicleWorld::step(float dt) {
    for (auto& v : impl_->vehicles) {
        const float speed = float(v->getCurrentSpeedKmHour()) / 3.6f;
        const float force = speed < 12.f ? 1500.f : 0.f;  // hold about city speed
        v->applyEngineForce(force, 2);
        v->applyEngineForce(force, 3);
    }
    impl_->world.stepSimulation(dt, 0);
}

}  // namespace bench
