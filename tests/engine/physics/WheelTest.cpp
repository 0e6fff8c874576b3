// Physics wheels on a test car: rest height, driving, braking without creep
// (also on a slope), steering, stability at speed, poses and the slip curve.
#include "engine/physics/MeshCollider.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct TestCar {
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    void motor(float rear) {
        wheels[2]->motorTorque = rear;
        wheels[3]->motorTorque = rear;
    }
    void brake(float all) {
        for (auto* w : wheels) w->brakeTorque = all;
    }
    void steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    float forwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }
};

constexpr float kWheelY = -0.1f;     // wheel centres at full compression, below the body origin
constexpr float kTravel = 0.25f;
constexpr float kRadius = 0.35f;
constexpr float kTarget = 0.5f;
// The body origin's height above flat ground when the springs sit at their target.
constexpr float kRestHeight = -kWheelY + kTravel * (1 - kTarget) + kRadius;

class WheelTest : public PhysicsFixture {
protected:
    TestCar car(const Vec3& pos, float yawDegrees = 0) {
        TestCar c;
        GameObject* g = GameObject::Create("Car");
        g->transform().setPosition(pos);
        g->transform().setEulerAngles({0, yawDegrees, 0});
        g->AddComponent<BoxCollider>()->setSize({1.7f, 0.5f, 4.2f});
        c.body = g->AddComponent<Rigidbody>();
        c.body->setMass(1500);
        c.body->setDrag(0.05f);
        c.body->setCenterOfMass({0, -0.25f, 0.1f});
        const Vec3 at[4] = {{-0.8f, kWheelY, 1.35f}, {0.8f, kWheelY, 1.35f}, {-0.8f, kWheelY, -1.3f}, {0.8f, kWheelY, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* wg = GameObject::Create("Wheel" + std::to_string(i), g);
            wg->transform().setLocalPosition(at[i]);
            WheelCollider* w = wg->AddComponent<WheelCollider>();
            w->radius = kRadius;
            w->suspensionDistance = kTravel;
            w->suspensionSpring = {35000, 4500, kTarget};
            c.wheels[i] = w;
        }
        return c;
    }
    GameObject* longGround(float length = 1200) {
        GameObject* g = GameObject::Create("Road");
        g->transform().setPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->setSize({400, 1, length});
        return g;
    }
    float yawOf(const TestCar& c) const { return c.body->transform().eulerAngles().y; }
};

TEST_F(WheelTest, CarSettlesAtItsRestHeightWithSprungMassesThatCarryIt) {
    enum Ground { Slab, Mesh };
    struct Case {
        Ground ground;
        Vec3 at;  // where on it the car stands
    };
    const Case cases[] = {{Slab, {0, 0, 0}}, {Slab, {100, 0, -1500}}, {Mesh, {0, 0, 0}}, {Mesh, {-30, 0, 40}}};
    for (const Case& k : cases) {
        GameObject* road;
        if (k.ground == Slab) {
            road = longGround(4000);
        } else {
            road = GameObject::Create("Road");
            std::vector<Vec3> v;
            std::vector<std::uint32_t> idx;
            const int n = 20;  // 20 x 20 quads, 5 m each, flat at y = 0
            for (int z = 0; z <= n; ++z)
                for (int x = 0; x <= n; ++x) v.push_back({-50.f + 5.f * float(x), 0, -50.f + 5.f * float(z)});
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x) {
                    std::uint32_t a = std::uint32_t(z * (n + 1) + x), b = a + 1, c = a + n + 1, d = c + 1;
                    idx.insert(idx.end(), {a, c, b, b, c, d});
                }
            road->AddComponent<MeshCollider>()->setMesh(v, idx);
        }
        TestCar c = car(k.at + Vec3(0, kRestHeight + 0.3f, 0));
        steps(150);
        const std::string where = std::to_string(int(k.ground)) + " at z " + std::to_string(k.at.z);
        EXPECT_NEAR(c.body->transform().position().y, kRestHeight, 0.01f) << where;
        float total = 0;
        for (auto* w : c.wheels) {
            EXPECT_TRUE(w->isGrounded()) << where;
            EXPECT_NEAR(w->suspensionCompression(), kTarget, 0.04f) << where;
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit)) << where;
            EXPECT_NEAR(hit.point.y, 0.f, 1e-3f) << where;
            EXPECT_EQ(hit.collider->gameObject()->name, "Road") << where;
            total += w->sprungMass();
        }
        EXPECT_NEAR(total, 1500.f, 1.f) << where;
        // The centre of mass sits 0.1 m ahead of the axles' midpoint: the front carries more.
        EXPECT_GT(c.wheels[0]->sprungMass(), c.wheels[2]->sprungMass()) << where;
        EXPECT_NEAR(glm::length(c.body->velocity()), 0.f, 0.01f) << where;
        // Landing pitches the body and rolls the free wheels a little; after that it stands still.
        EXPECT_NEAR(c.body->transform().position().x, k.at.x, 0.05f) << where;
        EXPECT_NEAR(c.body->transform().position().z, k.at.z, 0.05f) << where;
        const Vec3 settled = c.body->transform().position();
        steps(250);
        EXPECT_LT(glm::length(c.body->transform().position() - settled), 1e-3f) << where;
        // The wheel model hangs at the suspension's position.
        Vec3 p;
        Quat q;
        c.wheels[0]->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, kRadius, 0.012f) << where;
        Destroy(road);
        Destroy(c.body->gameObject());
        steps(1);
    }
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAndBackward) {
    struct Case {
        float torque;
        float minSpeedAfter4s, maxSpeedAfter4s;
    };
    // 2 x 500 N·m at 0.35 m: about 1.9 m/s² less drag: about 7.5 m/s after 4 s.
    const Case cases[] = {{500, 6.f, 8.f}, {-500, -8.f, -6.f}};
    for (const Case& k : cases) {
        GameObject* road = longGround();
        TestCar c = car({0, kRestHeight, 0});
        steps(50);
        const float yaw = yawOf(c);
        c.motor(k.torque);
        steps(200);
        const float v = c.forwardSpeed();
        EXPECT_GT(v, k.minSpeedAfter4s) << k.torque;
        EXPECT_LT(v, k.maxSpeedAfter4s) << k.torque;
        EXPECT_NEAR(c.body->transform().position().x, 0.f, 0.1f) << k.torque;  // straight
        EXPECT_NEAR(deltaAngle(yaw, yawOf(c)), 0.f, 1.f) << k.torque;
        // Rolling wheels spin with the ground speed, the driven pair a little faster.
        EXPECT_NEAR(c.wheels[0]->angularVelocity() * kRadius, v, 0.2f) << k.torque;
        EXPECT_GE(std::abs(c.wheels[2]->angularVelocity() * kRadius), std::abs(v) - 0.05f) << k.torque;
        Destroy(road);
        Destroy(c.body->gameObject());
        steps(1);
    }
}

TEST_F(WheelTest, BrakesStopTheCarAndHoldItWithoutCreeping) {
    struct Case {
        float slopeDegrees;
    };
    const Case cases[] = {{0.f}, {8.f}, {-8.f}};
    for (const Case& k : cases) {
        GameObject* road = longGround();
        road->transform().setEulerAngles({k.slopeDegrees, 0, 0});  // a hill along the car
        TestCar c = car({0, kRestHeight + 0.2f, 0});
        c.body->transform().setEulerAngles({k.slopeDegrees, 0, 0});
        c.body->setVelocity(c.body->transform().forward() * 15.f);
        steps(5);
        c.brake(2500);
        float stopped = -1;
        for (int i = 0; i < 300 && stopped < 0; ++i) {
            steps(1);
            if (std::abs(c.forwardSpeed()) < 0.05f) stopped = float(i) * Time::fixedDeltaTime;
        }
        EXPECT_GE(stopped, 0.f) << "slope " << k.slopeDegrees;
        EXPECT_LT(stopped, 4.f) << "slope " << k.slopeDegrees;
        steps(50);
        const Vec3 parked = c.body->transform().position();
        steps(250);
        EXPECT_LT(glm::length(c.body->transform().position() - parked), 0.01f) << "slope " << k.slopeDegrees;
        for (auto* w : c.wheels) EXPECT_EQ(w->angularVelocity(), 0.f) << "slope " << k.slopeDegrees;
        Destroy(road);
        Destroy(c.body->gameObject());
        steps(1);
    }
}

TEST_F(WheelTest, SteeringTurnsTheCarTheWayTheWheelsPoint) {
    struct Case {
        float steer;
        float sign;  // of the yaw change
    };
    const Case cases[] = {{20, 1}, {-20, -1}, {0, 0}};
    for (const Case& k : cases) {
        GameObject* road = longGround();
        TestCar c = car({0, kRestHeight, 0});
        steps(20);
        c.body->setVelocity({0, 0, 8});
        c.motor(250);
        c.steer(k.steer);
        const float yaw = yawOf(c);
        steps(150);
        const float turned = deltaAngle(yaw, yawOf(c));
        if (k.sign == 0) {
            EXPECT_NEAR(turned, 0.f, 1.f);
        } else {
            EXPECT_GT(turned * k.sign, 45.f) << k.steer;
            // Positive steer is to the right (+x when heading +z).
            EXPECT_GT(c.body->transform().position().x * k.sign, 1.f) << k.steer;
        }
        Quat q;
        Vec3 p;
        c.wheels[0]->GetWorldPose(p, q);
        // The axle is free of the spin; its heading shows the steer.
        Vec3 axle = q * vec::right;
        float wheelYaw = std::atan2(-axle.z, axle.x) * kRad2Deg;
        float bodyYaw = yawOf(c);
        EXPECT_NEAR(std::abs(deltaAngle(bodyYaw, wheelYaw)), std::abs(k.steer), 2.f) << k.steer;
        Destroy(road);
        Destroy(c.body->gameObject());
        steps(1);
    }
}

TEST_F(WheelTest, StableAtFortyMetresPerSecond) {
    longGround(4000);
    TestCar c = car({0, kRestHeight, -1500});
    steps(20);
    c.body->setVelocity({0, 0, 40});
    c.motor(600);  // about what drag 0.05 takes at this speed
    float worstTilt = 0;
    for (int i = 0; i < 250; ++i) {
        if (i == 100) c.steer(0.5f);  // a lane change's worth: about 5 m/s² sideways
        steps(1);
        Vec3 up = c.body->transform().up();
        worstTilt = std::max(worstTilt, std::acos(std::clamp(up.y, -1.f, 1.f)) * kRad2Deg);
        ASSERT_TRUE(finite(c.body->velocity()));
    }
    EXPECT_LT(worstTilt, 6.f);
    EXPECT_GT(c.forwardSpeed(), 35.f);
    EXPECT_GT(c.body->transform().position().x, 1.f);  // it did follow the wheels
    for (auto* w : c.wheels) EXPECT_TRUE(w->isGrounded());
}

TEST_F(WheelTest, HandbrakeOnTheRearLetsTheTailSlide) {
    longGround();
    TestCar c = car({0, kRestHeight, 0});
    steps(20);
    c.body->setVelocity({0, 0, 18});
    c.steer(15);
    steps(10);
    c.wheels[2]->brakeTorque = c.wheels[3]->brakeTorque = 5000;
    float maxSideSlip = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        WheelHit h;
        if (c.wheels[2]->GetGroundHit(h)) maxSideSlip = std::max(maxSideSlip, std::abs(h.sidewaysSlip));
    }
    EXPECT_EQ(c.wheels[2]->angularVelocity(), 0.f);  // locked
    EXPECT_GT(maxSideSlip, 0.3f);                    // well past the grip peak: sliding
}

TEST_F(WheelTest, GroundHitNeverNamesAColliderThatIsGone) {
    GameObject* road = longGround();
    TestCar c = car({0, kRestHeight + 0.2f, 0});
    steps(50);
    WheelHit hit;
    ASSERT_TRUE(c.wheels[0]->GetGroundHit(hit));
    ASSERT_EQ(hit.collider, road->GetComponent<BoxCollider>());
    // Gone between two steps (a knocked-down prop, a scene piece): the hit is
    // read by the car's FixedUpdate before the next step looks again.
    Destroy(road);
    rt.step(0.001f);  // the destroy lands; no step yet
    for (auto* w : c.wheels) {
        if (w->GetGroundHit(hit)) {
            EXPECT_EQ(hit.collider, nullptr);
        }
    }
    steps(1);
    EXPECT_FALSE(c.wheels[0]->isGrounded());
}

TEST_F(WheelTest, WheelWithoutBodyOrWithBadFieldsIsHarmless) {
    longGround();
    LogCapture log;
    GameObject* lone = GameObject::Create("Lone");
    lone->AddComponent<WheelCollider>();
    TestCar c = car({0, kRestHeight, 0});
    c.wheels[2]->motorTorque = std::nanf("");
    c.wheels[1]->radius = -1;
    steps(50);
    EXPECT_EQ(log.count("no Rigidbody"), 1);
    EXPECT_EQ(log.count("motor torque"), 1);
    EXPECT_EQ(log.count("radius"), 1);
    EXPECT_EQ(c.wheels[2]->motorTorque, 0.f);
    EXPECT_TRUE(finite(c.body->transform().position()));
    EXPECT_FALSE(lone->GetComponent<WheelCollider>()->isGrounded());
}

TEST(WheelFrictionCurve, RisesToTheExtremumThenSettlesOnTheAsymptote) {
    const WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 2.f};
    struct Case {
        float slip, expected;
    };
    const Case cases[] = {
        {0.f, 0.f}, {0.2f, 2 * 0.75f}, {0.4f, 2.f}, {-0.4f, 2.f}, {0.6f, 2 * 0.75f}, {0.8f, 1.f}, {5.f, 1.f},
    };
    for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.slip), k.expected, 1e-5f) << k.slip;
    EXPECT_FLOAT_EQ(c.peak(), 2.f);
}

}  // namespace
}  // namespace physics_test
