// Objects switched off and on again (traffic cars moved to a new place): the
// body that comes back behaves like one made fresh in the same shape, and
// contacts that end while callbacks switch further objects off reach every
// side once.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class RecycleTest : public PhysicsFixture {
protected:
    // A floating body of two boxes side by side along x, children of the root
    // (the right one left out on request).
    Rigidbody* pair(const char* name, const Vec3& pos, const Vec3& leftSize = {2, 1, 1}, bool right = true) {
        GameObject* root = GameObject::Create(name);
        root->transform().setPosition(pos);
        for (float x : {-1.f, 1.f}) {
            if (x > 0 && !right) continue;
            GameObject* part = GameObject::Create(std::string(name) + (x < 0 ? ".left" : ".right"), root);
            part->transform().setLocalPosition({x, 0, 0});
            part->AddComponent<BoxCollider>()->setSize(x < 0 ? leftSize : Vec3(2, 1, 1));
        }
        Rigidbody* rb = root->AddComponent<Rigidbody>();
        rb->setMass(4);
        rb->setUseGravity(false);
        rb->setAngularDrag(0);
        return rb;
    }
    static BoxCollider* part(Rigidbody& rb, int i) {
        return rb.transform().children()[std::size_t(i)]->gameObject()->GetComponent<BoxCollider>();
    }
    // Whether a ray straight down at x (relative to the body) meets the body.
    static bool hitsAt(const Rigidbody& rb, float x) {
        const Vec3 at = rb.transform().position() + Vec3(x, 5, 0);
        RaycastHit hit;
        return Physics::Raycast(at, {0, -1, 0}, hit, 10) && hit.rigidbody == &rb;
    }
};

TEST_F(RecycleTest, ABodySwitchedOffAndOnMovesLikeAFreshOne) {
    struct Case {
        const char* change;
        void (*whileOff)(Rigidbody&);  // done to the recycled body while it is off
        Vec3 leftSize;                 // the fresh one is made in the resulting shape
        bool right;
    };
    const Case cases[] = {
        {"moved only", [](Rigidbody&) {}, {2, 1, 1}, true},
        // The compound loses a child: its bounds and inertia must be those of the one left.
        {"one part switched off", [](Rigidbody& rb) { part(rb, 1)->gameObject()->SetActive(false); }, {2, 1, 1}, false},
        {"one part grown", [](Rigidbody& rb) { part(rb, 0)->setSize({2, 1, 5}); }, {2, 1, 5}, true},
        {"made kinematic and back",
         [](Rigidbody& rb) {
             rb.setKinematic(true);
             rb.setKinematic(false);
         },
         {2, 1, 1}, true},
    };
    for (const Case& c : cases) {
        // Recycled: built, stepped and spinning when it goes.
        Rigidbody* used = pair("Used", {0, 10, 0});
        steps(2);
        used->setVelocity({5, 0, 0});
        used->setAngularVelocity({0, 3, 0});
        steps(3);
        used->gameObject()->SetActive(false);
        c.whileOff(*used);
        used->transform().setPosition({0, 10, 40});
        used->transform().setRotation(Quat(1, 0, 0, 0));
        used->gameObject()->SetActive(true);

        Rigidbody* fresh = pair("Fresh", {30, 10, 40}, c.leftSize, c.right);
        steps(1);

        // Nothing of the old motion survives the trip.
        EXPECT_LT(glm::length(used->velocity()), 1e-4f) << c.change;
        EXPECT_LT(glm::length(used->angularVelocity()), 1e-4f) << c.change;
        EXPECT_NEAR(used->transform().position().z, 40, 1e-4f) << c.change;
        // Mass and inertia: the same impulses give the same velocities.
        for (Rigidbody* rb : {used, fresh}) {
            rb->AddForce({8, 0, 0}, ForceMode::Impulse);
            rb->AddTorque({0.3f, 2, 0.7f}, ForceMode::Impulse);
        }
        steps(1);
        const Vec3 v = used->velocity(), w = used->angularVelocity();
        const Vec3 fv = fresh->velocity(), fw = fresh->angularVelocity();
        EXPECT_NEAR(v.x, fv.x, 1e-4f) << c.change;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], fw[i], 1e-3f * (1 + std::abs(fw[i]))) << c.change << " axis " << i;
        // The shape: rays find the parts that are there and miss the ones that are not.
        for (Rigidbody* rb : {used, fresh}) {
            rb->setVelocity(Vec3(0));
            rb->setAngularVelocity(Vec3(0));
            rb->transform().setRotation(Quat(1, 0, 0, 0));
        }
        steps(1);
        for (float x : {-1.5f, 0.5f, 1.5f, 2.5f}) EXPECT_EQ(hitsAt(*used, x), hitsAt(*fresh, x)) << c.change << " at x " << x;
        Destroy(used->gameObject());
        Destroy(fresh->gameObject());
        steps(1);
    }
}

TEST_F(RecycleTest, ARecycledBodyRestsAndCollidesWhereItWasPut) {
    ground();
    Rigidbody* rb = box("Car", {0, 3, 0}, {1, 1, 1});
    steps(100);
    ASSERT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    // Over and over, as a car that is sent to the next street: it falls from
    // where it is put and lands there, at the height of its own size.
    for (int round = 0; round < 5; ++round) {
        rb->gameObject()->SetActive(false);
        const float z = 10.f * float(round + 1);
        rb->transform().setPosition({0, 2, z});
        rb->gameObject()->SetActive(true);
        steps(100);
        EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f) << "round " << round;
        EXPECT_NEAR(rb->transform().position().z, z, 0.05f) << "round " << round;
    }
}

// Switches another object off at the first trigger exit it hears.
struct SwitchOffOnExit : Behaviour {
    GameObject* target = nullptr;
    std::vector<std::string>* log = nullptr;
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject()->name + " lost " + other.gameObject()->name);
        if (target && target->activeSelf()) target->SetActive(false);
    }
};

TEST_F(RecycleTest, ExitsOfObjectsSwitchedOffFromAnExitReachEverySideOnce) {
    // Two volumes over two bodies; the first exit either volume hears switches
    // the second body off, in the middle of delivering the first one's exits.
    std::vector<std::string> log;
    Rigidbody* a = box("A", {0, 0, 0});
    Rigidbody* b = box("B", {0, 0, 1.5f});
    for (Rigidbody* rb : {a, b}) rb->setUseGravity(false);
    for (const char* name : {"W1", "W2"}) {
        GameObject* w = GameObject::Create(name);
        auto* c = w->AddComponent<BoxCollider>();
        c->setSize({10, 4, 10});
        c->setTrigger(true);
        auto* s = w->AddComponent<SwitchOffOnExit>();
        s->target = b->gameObject();
        s->log = &log;
    }
    steps(3);
    a->gameObject()->SetActive(false);
    auto heard = [&](const std::string& entry) { return int(std::count(log.begin(), log.end(), entry)); };
    for (const char* w : {"W1", "W2"}) {
        EXPECT_EQ(heard(std::string(w) + " lost A"), 1) << w;
        EXPECT_EQ(heard(std::string(w) + " lost B"), 1) << w;
    }
    EXPECT_EQ(log.size(), 4u);
    // Both come back into both volumes.
    log.clear();
    a->gameObject()->SetActive(true);
    b->gameObject()->SetActive(true);
    steps(3);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(heard("W1 lost B"), 1);
    EXPECT_EQ(heard("W2 lost B"), 1);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace physics_test
