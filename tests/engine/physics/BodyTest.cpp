// Rigid bodies: falling and sleeping, the drag rule, kinematic switching,
// constraints, force modes, centre of mass, teleports and refused input.
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallingBoxLandsRestsAndSleeps) {
    ground();
    Rigidbody* rb = box("Box", {0, 3, 0});
    steps(150);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->transform().position().x, 0.f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(world.awakeBodyCount(), 0);
    // A push wakes it.
    rb->AddForce({0, 0, 50}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    steps(5);
    EXPECT_GT(rb->transform().position().z, 0.1f);
}

TEST_F(BodyTest, DragFollowsTheEngineRule) {
    struct Case {
        float drag;
    };
    // The values the game uses: driving, coasting, frozen, sinking.
    const Case cases[] = {{0.f}, {0.05f}, {0.2f}, {0.5f}, {5.f}};
    for (const Case& c : cases) {
        Rigidbody* rb = floating();
        rb->setDrag(c.drag);
        rb->setAngularDrag(c.drag);
        rb->setMaxAngularVelocity(100);
        rb->setVelocity({10, 0, 0});
        rb->setAngularVelocity({0, 2, 0});
        const int n = 50;
        steps(n);
        const float factor = std::pow(1.f / (1.f + Time::fixedDeltaTime * c.drag), float(n));
        EXPECT_NEAR(rb->velocity().x, 10 * factor, 1e-3f) << "drag " << c.drag;
        EXPECT_NEAR(rb->angularVelocity().y, 2 * factor, 1e-3f) << "angular drag " << c.drag;
        Destroy(rb->gameObject());
        steps(1);
    }
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedDv;  // for (4, 0, 0) on 2 kg over one 0.02 s step
    };
    const Case cases[] = {
        {ForceMode::Force, 4.f / 2 * 0.02f},
        {ForceMode::Acceleration, 4.f * 0.02f},
        {ForceMode::Impulse, 4.f / 2},
        {ForceMode::VelocityChange, 4.f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = floating({0, 10, 0}, 2);
        rb->AddForce({4, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
        steps(1);  // forces act once; impulses already landed
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
        Destroy(rb->gameObject());
        steps(1);
    }
}

TEST_F(BodyTest, RelativeForcesAndTorquesUseTheBodyFrame) {
    Rigidbody* rb = floating();
    rb->transform().setEulerAngles({0, 90, 0});  // local +z is world +x
    rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
    rb->AddRelativeTorque({0, 0, 1}, ForceMode::VelocityChange);  // about local z = world x
    EXPECT_NEAR(rb->angularVelocity().x, 1, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-4f);
}

TEST_F(BodyTest, RelativeTorqueImpulseMatchesTheWorldOneTurnedByTheBody) {
    // A tumbling push like a car falling into water gets: body-frame torque, impulse mode.
    Rigidbody* a = box("A", {0, 10, 0}, {1.8f, 1.2f, 4.2f}, 1500);
    Rigidbody* b = box("B", {10, 10, 0}, {1.8f, 1.2f, 4.2f}, 1500);
    for (Rigidbody* r : {a, b}) {
        r->setUseGravity(false);
        r->setMaxAngularVelocity(100);
        r->transform().setEulerAngles({0, 30, 0});
    }
    steps(1);
    const Vec3 local{3000, 2000, -2000};
    a->AddRelativeTorque(local, ForceMode::Impulse);
    b->AddTorque(b->transform().rotation() * local, ForceMode::Impulse);
    EXPECT_GT(glm::length(a->angularVelocity()), 0.5f);
    EXPECT_NEAR(glm::length(a->angularVelocity() - b->angularVelocity()), 0.f, 1e-4f);
    // The default cap of 7 rad/s holds a stronger push.
    a->setMaxAngularVelocity(7);
    a->AddRelativeTorque(local * 20.f, ForceMode::Impulse);
    steps(1);
    EXPECT_LE(glm::length(a->angularVelocity()), 7.001f);
}

TEST_F(BodyTest, ForceAtPositionSpinsAboutTheCentreOfMass) {
    Rigidbody* rb = floating();
    rb->setCenterOfMass({0.5f, 0, 0});
    // Through the centre of mass: no spin.
    rb->AddForceAtPosition({0, 0, 1}, rb->worldCenterOfMass(), ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-5f);
    // Through the object's origin, 0.5 m left of it: a yaw.
    rb->AddForceAtPosition({0, 0, 1}, rb->transform().position(), ForceMode::Impulse);
    EXPECT_GT(std::abs(rb->angularVelocity().y), 0.1f);
    Vec3 pv = rb->GetPointVelocity(rb->worldCenterOfMass());
    EXPECT_NEAR(pv.z, rb->velocity().z, 1e-5f);
}

TEST_F(BodyTest, KinematicSwitchBothWays) {
    Rigidbody* rb = box("Box", {0, 10, 0});
    steps(10);
    const float vy = rb->velocity().y;
    EXPECT_LT(vy, -1.f);
    rb->setKinematic(true);
    const float y = rb->transform().position().y;
    steps(25);
    EXPECT_FLOAT_EQ(rb->transform().position().y, y);  // gravity no longer moves it
    // A velocity written while kinematic is what it leaves with (used when a
    // cheaply animated car becomes a simulated one).
    rb->setVelocity({5, 0, 0});
    rb->setKinematic(false);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 5, 0.01f);
    EXPECT_LT(rb->velocity().y, 0.f);
    steps(10);
    EXPECT_LT(rb->transform().position().y, y - 0.05f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    ground();
    Rigidbody* pusher = box("Pusher", {-3, 0.5f, 0});
    pusher->setKinematic(true);
    Rigidbody* crate = box("Crate", {0, 0.5f, 0});
    steps(20);
    for (int i = 0; i < 60; ++i) {
        pusher->MovePosition(pusher->transform().position() + Vec3(0.05f, 0, 0));  // 2.5 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.f, 1e-3f);
    EXPECT_NEAR(pusher->velocity().x, 2.5f, 0.05f);
    EXPECT_GT(crate->transform().position().x, 0.5f);
    // Moving the transform directly teleports a kinematic body.
    pusher->transform().setPosition({20, 0.5f, 0});
    steps(1);
    EXPECT_NEAR(pusher->position().x, 20, 1e-4f);
}

TEST_F(BodyTest, FrozenAxesStayFrozen) {
    struct Case {
        unsigned freeze;
        Vec3 free;  // 1 where motion is allowed
    };
    const Case cases[] = {
        {kFreezeRotationX | kFreezeRotationZ, {0, 1, 0}},
        {kFreezeRotation, {0, 0, 0}},
        {kFreezeNone, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = floating();
        rb->setConstraints(c.freeze);
        rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
        rb->AddForceAtPosition({0, 3, 0}, rb->worldCenterOfMass() + Vec3(0.4f, 0, 0.4f), ForceMode::Impulse);
        steps(5);
        Vec3 w = rb->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            if (c.free[axis] == 0)
                EXPECT_EQ(w[axis], 0.f) << "flags " << c.freeze << " axis " << axis;
            else
                EXPECT_NE(w[axis], 0.f) << "flags " << c.freeze << " axis " << axis;
        }
        Destroy(rb->gameObject());
        steps(1);
    }
    Rigidbody* rb = box("Pinned", {0, 5, 0});
    rb->setConstraints(kFreezePositionY);
    steps(20);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 5.f);
}

TEST_F(BodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    struct Case {
        CollisionDetectionMode mode;
        bool passesThrough;
    };
    const Case cases[] = {{CollisionDetectionMode::Discrete, true}, {CollisionDetectionMode::Continuous, false}};
    for (const Case& c : cases) {
        GameObject* wallObj = GameObject::Create("Wall");
        wallObj->transform().setPosition({0, 0, 5});
        wallObj->AddComponent<BoxCollider>()->setSize({4, 4, 0.1f});
        Rigidbody* rb = box("Bullet", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        rb->setUseGravity(false);
        rb->setCollisionDetectionMode(c.mode);
        rb->setVelocity({0, 0, 100});  // 2 m per step
        steps(10);
        EXPECT_EQ(rb->transform().position().z > 5.f, c.passesThrough) << int(c.mode);
        Destroy(wallObj);
        Destroy(rb->gameObject());
        steps(1);
    }
}

TEST_F(BodyTest, MovingTheTransformTeleportsADynamicBody) {
    ground();
    Rigidbody* rb = box("Box", {0, 0.5f, 0});
    steps(20);
    rb->transform().setPosition({10, 3, 0});
    steps(1);
    EXPECT_NEAR(rb->transform().position().x, 10, 1e-3f);
    EXPECT_GT(rb->transform().position().y, 2.9f);
    steps(100);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, ChildCollidersMakeOneBodyWithAVolumeWeightedCentre) {
    GameObject* root = GameObject::Create("Dumbbell");
    root->transform().setPosition({0, 10, 0});
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    GameObject* big = GameObject::Create("Big", root);
    big->transform().setLocalPosition({-1, 0, 0});
    big->AddComponent<BoxCollider>()->setSize({2, 2, 2});  // 8 m³
    GameObject* small = GameObject::Create("Small", root);
    small->transform().setLocalPosition({1, 0, 0});
    small->AddComponent<BoxCollider>()->setSize({1, 1, 1});  // 1 m³
    steps(1);
    EXPECT_NEAR(rb->centerOfMass().x, (-8.f + 1.f) / 9.f, 1e-4f);
    EXPECT_EQ(world.bodyCount(), 1);
    // The merged shape moves as one.
    rb->setVelocity({0, 0, 2});
    steps(10);
    EXPECT_NEAR(small->transform().position().z, 0.4f, 1e-3f);
    EXPECT_NEAR(small->transform().position().x, 1.f, 1e-3f);
}

TEST_F(BodyTest, MovingOrReparentingAChildColliderReshapesTheBody) {
    GameObject* root = GameObject::Create("Truck");
    root->AddComponent<Rigidbody>()->setUseGravity(false);
    GameObject* crate = GameObject::Create("Crate", root);
    crate->AddComponent<BoxCollider>();
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
    crate->transform().setLocalPosition({5, 0, 0});
    steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
    // Taken off the body, it is static scenery where it stands.
    crate->transform().SetParent(nullptr);
    steps(1);
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(world.bodyCount(), 1);
    root->GetComponent<Rigidbody>()->setVelocity({0, 0, 3});
    steps(10);
    EXPECT_NEAR(crate->transform().position().z, 0.f, 1e-5f);
}

TEST_F(BodyTest, DeactivatedBodyLeavesTheWorldAndComesBackAtRest) {
    ground();
    Rigidbody* rb = box("Box", {0, 5, 0});
    steps(10);
    rb->gameObject()->SetActive(false);
    EXPECT_EQ(world.bodyCount(), 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    steps(10);
    rb->gameObject()->SetActive(true);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30));
    EXPECT_EQ(hit.collider->gameObject()->name, "Box");
}

TEST_F(BodyTest, DestroyedBodyIsGoneFromTheSimulation) {
    ground();
    Rigidbody* rb = box("Box", {0, 2, 0});
    steps(5);
    Destroy(rb->gameObject());
    steps(1);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 1);
    steps(10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
}

TEST_F(BodyTest, RefusedInputIsLoggedAndNeverReachesTheSimulation) {
    Rigidbody* rb = floating({0, 10, 0}, 3);
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        const char* what;
        void (*call)(Rigidbody&, float, float);
    };
    const Case cases[] = {
        {"mass nan", [](Rigidbody& r, float n, float) { r.setMass(n); }},
        {"mass negative", [](Rigidbody& r, float, float) { r.setMass(-1); }},
        {"velocity", [](Rigidbody& r, float n, float) { r.setVelocity({n, 0, 0}); }},
        {"angular velocity", [](Rigidbody& r, float, float i) { r.setAngularVelocity({0, i, 0}); }},
        {"force", [](Rigidbody& r, float, float i) { r.AddForce({i, 0, 0}, ForceMode::Impulse); }},
        {"torque", [](Rigidbody& r, float n, float) { r.AddTorque({n, 0, 0}); }},
        {"force point", [](Rigidbody& r, float n, float) { r.AddForceAtPosition({1, 0, 0}, {n, 0, 0}); }},
        {"drag", [](Rigidbody& r, float n, float) { r.setDrag(n); }},
        {"move", [](Rigidbody& r, float, float i) { r.MovePosition({i, 0, 0}); }},
        {"centre", [](Rigidbody& r, float n, float) { r.setCenterOfMass({n, 0, 0}); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call(*rb, nan, inf);
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        steps(1);
        EXPECT_TRUE(finite(rb->velocity())) << c.what;
        EXPECT_TRUE(finite(rb->transform().position())) << c.what;
    }
    EXPECT_FLOAT_EQ(rb->mass(), 3.f);
    // A transform set to NaN by game code does not poison the body either.
    LogCapture log;
    rb->transform().setPosition({nan, 0, 0});
    steps(1);
    EXPECT_EQ(log.count("not finite"), 1);
    EXPECT_TRUE(finite(rb->transform().position()));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Objects made before the world exist join it; tearing down in either order is silent and safe.
TEST(PhysicsLifetime, WorldMadeLateAndTornDownInEitherOrder) {
    for (bool worldFirst : {true, false}) {
        auto rt = std::make_unique<Runtime>();
        GameObject* g = GameObject::Create("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->setSize({50, 1, 50});
        GameObject* zone = GameObject::Create("Zone");
        auto* trig = zone->AddComponent<BoxCollider>();
        trig->setTrigger(true);
        trig->setSize({4, 4, 4});
        GameObject* b = GameObject::Create("Box");
        b->transform().setPosition({0, 3, 0});
        b->AddComponent<BoxCollider>();
        b->AddComponent<Rigidbody>();
        auto world = std::make_unique<PhysicsWorld>();
        rt->addModule(world.get());
        EXPECT_EQ(world->bodyCount(), 1);
        EXPECT_EQ(world->colliderCount(), 3);
        rt->runFrames(100, Time::fixedDeltaTime);
        EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
        LogCapture log;
        if (worldFirst) {
            world.reset();
            rt.reset();
        } else {
            rt.reset();
            world.reset();
        }
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
}  // namespace physics_test
