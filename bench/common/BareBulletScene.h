#pragma once
// The baseline the physics benchmarks compare with: a plain Bullet world on a
// triangle-mesh ground with plain btRaycastVehicle cars, set up as a game
// written straight on Bullet would. Bullet is used directly only in bench/.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace bench {

struct BareVehicleBuild {
    float mass = 1500;
    btVector3 chassisHalf{0.9f, 0.5f, 2.2f};
    float wheelX = 0.8f, wheelY = -0.3f, frontZ = 1.4f, rearZ = -1.4f;
    float wheelRadius = 0.33f, suspension = 0.2f;
};

class BareBulletScene {
public:
    // The ground is copied: Bullet keeps pointers into it.
    BareBulletScene(const std::vector<eng::Vec3>& groundVertices, const std::vector<std::uint32_t>& groundIndices);
    ~BareBulletScene();
    BareBulletScene(const BareBulletScene&) = delete;
    BareBulletScene& operator=(const BareBulletScene&) = delete;

    // A car that never sleeps (as a driven car would not), wheels 0 and 1 at the front.
    btRaycastVehicle& addVehicle(const btTransform& start, const BareVehicleBuild& car);
    // A body of `shape` (kept by the caller); mass 0 makes it static.
    btRigidBody& addBody(btCollisionShape& shape, float mass, const btVector3& at);

    btDiscreteDynamicsWorld& world() { return world_; }
    const std::vector<std::unique_ptr<btRaycastVehicle>>& vehicles() const { return vehicles_; }
    const std::vector<std::unique_ptr<btRigidBody>>& bodies() const { return bodies_; }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<eng::Vec3> groundVertices_;
    std::vector<std::uint32_t> groundIndices_;
    btTriangleIndexVertexArray arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape_;
    std::unique_ptr<btRigidBody> ground_;  // static: mass 0, as Bullet's own demos make ground
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<btCollisionShape>> chassisShapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
    btRaycastVehicle::btVehicleTuning tuning_;
};

}  // namespace bench
