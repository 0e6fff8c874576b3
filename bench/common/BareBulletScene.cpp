#include "bench/common/BareBulletScene.h"

namespace bench {

BareBulletScene::BareBulletScene(const std::vector<eng::Vec3>& vertices, const std::vector<std::uint32_t>& indices)
    : groundVertices_(vertices), groundIndices_(indices) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    btIndexedMesh part;
    part.m_numTriangles = int(groundIndices_.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(groundIndices_.data());
    part.m_triangleIndexStride = 3 * int(sizeof(std::uint32_t));
    part.m_numVertices = int(groundVertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(groundVertices_.data());
    part.m_vertexStride = int(sizeof(eng::Vec3));
    arrays_.addIndexedMesh(part, PHY_INTEGER);
    groundShape_ = std::make_unique<btBvhTriangleMeshShape>(&arrays_, true, true);
    ground_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShape_.get()));
    world_.addRigidBody(ground_.get());
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
}

BareBulletScene::~BareBulletScene() {
    for (auto& v : vehicles_) world_.removeAction(v.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeRigidBody(ground_.get());
}

btRaycastVehicle& BareBulletScene::addVehicle(const btTransform& start, const BareVehicleBuild& car) {
    chassisShapes_.push_back(std::make_unique<btBoxShape>(car.chassisHalf));
    btCollisionShape& chassis = *chassisShapes_.back();
    btVector3 inertia;
    chassis.calculateLocalInertia(car.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(car.mass, nullptr, &chassis, inertia);
    info.m_startWorldTransform = start;
    auto body = std::make_unique<btRigidBody>(info);
    body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body.get());
    auto v = std::make_unique<btRaycastVehicle>(tuning_, body.get(), raycaster_.get());
    v->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (int w = 0; w < 4; ++w) {
        btVector3 at((w % 2 ? 1.f : -1.f) * car.wheelX, car.wheelY, w < 2 ? car.frontZ : car.rearZ);
        btWheelInfo& wi = v->addWheel(at, down, axle, car.suspension, car.wheelRadius, tuning_, w < 2);
        wi.m_suspensionStiffness = 20;
        wi.m_wheelsDampingRelaxation = 2.3f;
        wi.m_wheelsDampingCompression = 4.4f;
        wi.m_frictionSlip = 1.2f;
    }
    world_.addAction(v.get());
    bodies_.push_back(std::move(body));
    vehicles_.push_back(std::move(v));
    return *vehicles_.back();
}

btRigidBody& BareBulletScene::addBody(btCollisionShape& shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return *bodies_.back();
}

}  // namespace bench
