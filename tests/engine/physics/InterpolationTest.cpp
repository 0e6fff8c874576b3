// Interpolated drawing at 60 Hz frames over 50 Hz steps: even motion, true
// poses for the fixed step and Update, teleports that show at once, wheels
// that stay on the drawn body and a true pose again once the frame is over.
#include <algorithm>
#include <vector>

#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Records what the frame draws: the transform as the render modules see it.
struct DrawProbe : EngineModule {
    const Transform* watched = nullptr;
    std::vector<Vec3> drawn;
    void render() override {
        if (watched) drawn.push_back(watched->position());
    }
};

// Compares the transform with the body's own pose in the callbacks that
// must see the truth, and records the wheel pose as a wheel visual reads it.
class PoseReader : public Behaviour {
public:
    Rigidbody* body = nullptr;
    WheelCollider* wheel = nullptr;
    float worstFixed = 0, worstUpdate = 0, worstWheelOffBody = 0;
    int drawnOffTruth = 0;
    void FixedUpdate() override { worstFixed = std::max(worstFixed, offTruth()); }
    void Update() override { worstUpdate = std::max(worstUpdate, offTruth()); }
    void LateUpdate() override {
        if (offTruth() > 1e-3f) ++drawnOffTruth;
        if (!wheel) return;
        Vec3 p;
        Quat q;
        wheel->GetWorldPose(p, q);
        // The wheel hangs straight below its mount on the body as drawn now.
        const Vec3 local = body->transform().InverseTransformPoint(p);
        const Vec3 mount = wheel->transform().localPosition();
        worstWheelOffBody = std::max(worstWheelOffBody, std::abs(local.x - mount.x) + std::abs(local.z - mount.z));
    }

private:
    float offTruth() const { return glm::length(body->transform().position() - body->position()); }
};

class InterpolationTest : public PhysicsFixture {
protected:
    InterpolationTest() { rt.addModule(&probe); }

    Rigidbody* mover(RigidbodyInterpolation mode, const Vec3& velocity = {12, 0, 0}) {
        Rigidbody* rb = floating({0, 10, 0});
        rb->setInterpolation(mode);
        rb->setVelocity(velocity);
        probe.watched = &rb->transform();
        return rb;
    }
    void frames(int n) { rt.runFrames(n, kFrame); }
    // Distances the drawn body moved from one frame to the next.
    std::vector<float> drawnSteps() const {
        std::vector<float> out;
        for (std::size_t i = 1; i < probe.drawn.size(); ++i) out.push_back(glm::length(probe.drawn[i] - probe.drawn[i - 1]));
        return out;
    }

    DrawProbe probe;
};

TEST_F(InterpolationTest, ConstantSpeedAdvancesEvenlyEveryFrameOnlyWhenInterpolated) {
    struct Case {
        RigidbodyInterpolation mode;
        bool even;
    };
    const Case cases[] = {{RigidbodyInterpolation::Interpolate, true}, {RigidbodyInterpolation::None, false}};
    for (const Case& c : cases) {
        probe.drawn.clear();
        Rigidbody* rb = mover(c.mode);
        frames(3);  // two steps in: a pose to blend from
        probe.drawn.clear();
        frames(120);
        const std::vector<float> d = drawnSteps();
        const float perFrame = 12.f * kFrame;
        const auto [lo, hi] = std::minmax_element(d.begin(), d.end());
        if (c.even) {
            EXPECT_NEAR(*lo, perFrame, 0.01f);
            EXPECT_NEAR(*hi, perFrame, 0.01f);
        } else {
            EXPECT_EQ(*lo, 0.f) << "one frame in six repeats the pose";
            EXPECT_NEAR(*hi, 12.f * Time::fixedDeltaTime, 1e-3f);
        }
        Destroy(rb->gameObject());
        frames(1);
    }
}

TEST_F(InterpolationTest, StepsAndUpdateSeeTheTruePoseAndTheFrameEndsWithIt) {
    Rigidbody* rb = mover(RigidbodyInterpolation::Interpolate, {7, 0, 3});
    rb->setAngularVelocity({0, 2, 0});
    auto* reader = GameObject::Create("Reader")->AddComponent<PoseReader>();
    reader->body = rb;
    frames(90);
    EXPECT_LT(reader->worstFixed, 1e-4f);
    EXPECT_LT(reader->worstUpdate, 1e-4f);
    EXPECT_GT(reader->drawnOffTruth, 60) << "LateUpdate sees the blended pose";
    // Outside the frame (here, the test) the transform is the true pose again.
    EXPECT_LT(glm::length(rb->transform().position() - rb->position()), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(rb->transform().rotation(), rb->rotation())), 1.f - 1e-6f);
}

// Game code moves the body after the step, in Update or LateUpdate (a respawn).
class Teleporter : public Behaviour {
public:
    Vec3 to{0};
    bool armed = false, inLate = false;
    void Update() override {
        if (armed && !inLate) jump();
    }
    void LateUpdate() override {
        if (armed && inLate) jump();
    }

private:
    void jump() {
        armed = false;
        transform().setPosition(to);
    }
};

TEST_F(InterpolationTest, TeleportShowsAtOnceWithoutAnInBetweenFrame) {
    for (bool inLate : {false, true}) {
        Rigidbody* rb = mover(RigidbodyInterpolation::Interpolate, {12, 0, 0});
        auto* jumper = rb->gameObject()->AddComponent<Teleporter>();
        jumper->inLate = inLate;
        frames(10);
        const Vec3 to = rb->transform().position() + Vec3(0, 0, 500);
        jumper->to = to;
        jumper->armed = true;
        probe.drawn.clear();
        frames(8);
        // Every drawn frame after the jump is at the target or driving on from it.
        const std::size_t first = inLate ? 1 : 0;  // a move in LateUpdate shows from the next frame
        for (std::size_t i = first; i < probe.drawn.size(); ++i) {
            const Vec3 d = probe.drawn[i] - to;
            EXPECT_LT(std::abs(d.z), 1e-3f) << (inLate ? "late" : "update") << " frame " << i;
            EXPECT_GE(d.x, -1e-3f);
            EXPECT_LT(d.x, 12.f * kFrame * float(i + 1) + 0.01f);
        }
        EXPECT_NEAR(rb->position().z, to.z, 1e-3f) << "the body follows the move";
        Destroy(rb->gameObject());
        frames(1);
    }
}

TEST_F(InterpolationTest, WheelPosesStayOnTheDrawnBody) {
    Rigidbody* rb = mover(RigidbodyInterpolation::Interpolate, {15, 0, 0});
    rb->setAngularVelocity({0, 1, 0});
    GameObject* wg = GameObject::Create("Wheel", rb->gameObject());
    wg->transform().setLocalPosition({0.8f, -0.3f, 1.2f});
    auto* wheel = wg->AddComponent<WheelCollider>();
    auto* reader = GameObject::Create("Reader")->AddComponent<PoseReader>();
    reader->body = rb;
    reader->wheel = wheel;
    frames(60);
    EXPECT_GT(reader->drawnOffTruth, 30);
    EXPECT_LT(reader->worstWheelOffBody, 1e-3f);
}

TEST_F(InterpolationTest, SwitchingOffOrDisablingMidFrameLeavesTheTruePose) {
    struct Case {
        const char* what;
        void (*act)(Rigidbody&);
    };
    const Case cases[] = {
        {"interpolation off", [](Rigidbody& rb) { rb.setInterpolation(RigidbodyInterpolation::None); }},
        {"body disabled", [](Rigidbody& rb) { rb.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = mover(RigidbodyInterpolation::Interpolate);
        // Act in LateUpdate, while the transform shows the blend.
        struct Actor : Behaviour {
            Rigidbody* rb = nullptr;
            void (*act)(Rigidbody&) = nullptr;
            Vec3 truth{0}, after{0};
            void LateUpdate() override {
                if (!act) return;
                truth = rb->position();
                act(*rb);
                act = nullptr;
                after = rb->transform().position();
            }
        };
        frames(7);
        auto* actor = GameObject::Create("Actor")->AddComponent<Actor>();
        actor->rb = rb;
        actor->act = c.act;
        frames(1);
        EXPECT_LT(glm::length(actor->after - actor->truth), 1e-4f) << c.what;
        Destroy(rb->gameObject());
        Destroy(actor->gameObject());
        frames(1);
    }
}

// A collider joins the body while it is drawn blended, and a query in the same
// LateUpdate rebuilds the body then: its shape comes from the true pose.
class LateRebuilder : public Behaviour {
public:
    Rigidbody* body = nullptr;
    bool done = false;
    Vec3 before{0}, after{0};
    void LateUpdate() override {
        if (done || body->position().x < 1.f || fixedStepFraction() < 0.3f) return;  // moving, and drawn well between steps
        done = true;
        before = body->position();
        GameObject* part = GameObject::Create("Part", body->gameObject());
        part->transform().setLocalPosition({0, 0, 2});
        part->AddComponent<BoxCollider>();
        Physics::Raycast({0, 100, 0}, {0, -1, 0}, 1);  // any query builds what is pending
        after = body->position();
    }
};

TEST_F(InterpolationTest, ABodyRebuiltWhileDrawnTakesItsShapeFromTheTruePose) {
    Rigidbody* rb = mover(RigidbodyInterpolation::Interpolate, {12, 0, 0});
    auto* rebuilder = GameObject::Create("Rebuilder")->AddComponent<LateRebuilder>();
    rebuilder->body = rb;
    frames(20);
    ASSERT_TRUE(rebuilder->done);
    EXPECT_LT(glm::length(rebuilder->after - rebuilder->before), 1e-4f) << "not pulled back to the drawn pose";
    // Two equal boxes, 2 m apart along the body's z: the centre of mass halfway.
    const Vec3 com = rb->centerOfMass();
    EXPECT_NEAR(com.x, 0.f, 1e-3f);
    EXPECT_NEAR(com.z, 1.f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 12.f, 1e-3f) << "the rebuild keeps the motion";
}

}  // namespace
}  // namespace physics_test
