// Collision and trigger callbacks: order, counts, who hears them, relative
// velocity, colliders leaving mid-contact, pairing rules and the layer matrix.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Writes "Kind:other" for every callback it gets.
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> collisions;
    void add(const char* kind, const Collider& other) { log->push_back(std::string(kind) + ":" + other.gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        add("CollisionEnter", *c.collider);
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { add("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { add("CollisionExit", *c.collider); }
    void OnTriggerEnter(Collider& o) override { add("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { add("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { add("TriggerExit", o); }
};

class ContactTest : public PhysicsFixture {
protected:
    Recorder* record(GameObject* g, std::vector<std::string>& log) {
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    GameObject* volume(const char* name, const Vec3& pos, const Vec3& size) {
        GameObject* g = GameObject::Create(name);
        g->transform().setPosition(pos);
        auto* c = g->AddComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(true);
        return g;
    }
    static int count(const std::vector<std::string>& log, const std::string& entry) {
        return int(std::count(log.begin(), log.end(), entry));
    }
    // Index of the first entry starting with prefix, or -1.
    static int first(const std::vector<std::string>& log, const std::string& prefix) {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    }
    static int last(const std::vector<std::string>& log, const std::string& prefix) {
        for (std::size_t i = log.size(); i-- > 0;)
            if (log[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    }
};

TEST_F(ContactTest, TriggerEnterStayExitInOrderOnBothSides) {
    std::vector<std::string> water, ball;
    record(volume("Water", {0, 5, 0}, {4, 2, 4}), water);
    Rigidbody* rb = box("Ball", {0, 9, 0}, {0.5f, 0.5f, 0.5f});
    record(rb->gameObject(), ball);
    steps(100);  // falls through the volume and on
    for (auto* log : {&water, &ball}) {
        const std::string other = log == &water ? "Ball" : "Water";
        EXPECT_EQ(count(*log, "TriggerEnter:" + other), 1);
        EXPECT_EQ(count(*log, "TriggerExit:" + other), 1);
        EXPECT_GE(count(*log, "TriggerStay:" + other), 3);
        EXPECT_LT(first(*log, "TriggerEnter"), first(*log, "TriggerStay"));
        EXPECT_LT(last(*log, "TriggerStay"), first(*log, "TriggerExit"));
        EXPECT_EQ(first(*log, "Collision"), -1);
    }
}

TEST_F(ContactTest, ColliderLeavingInsideATriggerEndsItOnceForTheOtherSide) {
    struct Case {
        const char* how;
        void (*leave)(Rigidbody&);
        void (*back)(Rigidbody&);  // null when it cannot come back
    };
    const Case cases[] = {
        {"deactivate", [](Rigidbody& r) { r.gameObject()->SetActive(false); }, [](Rigidbody& r) { r.gameObject()->SetActive(true); }},
        {"disable collider", [](Rigidbody& r) { r.GetComponent<Collider>()->setEnabled(false); },
         [](Rigidbody& r) { r.GetComponent<Collider>()->setEnabled(true); }},
        {"destroy", [](Rigidbody& r) { Destroy(r.gameObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> water, car;
        GameObject* w = volume("Water", {0, 0, 0}, {10, 4, 10});
        Rigidbody* rb = box("Car", {0, 0, 0});
        rb->setUseGravity(false);
        record(w, water);
        record(rb->gameObject(), car);
        steps(3);
        ASSERT_EQ(count(water, "TriggerEnter:Car"), 1) << c.how;
        const std::size_t carEvents = car.size();
        c.leave(*rb);
        // At once; a destroy happens at the end of the frame.
        if (c.back) {
            EXPECT_EQ(count(water, "TriggerExit:Car"), 1) << c.how;
        }
        steps(5);
        EXPECT_EQ(count(water, "TriggerExit:Car"), 1) << c.how;
        EXPECT_EQ(count(car, "TriggerExit:Water"), 0) << c.how;  // the leaving side hears nothing
        EXPECT_EQ(car.size(), carEvents) << c.how;
        if (c.back) {
            c.back(*rb);
            steps(2);
            EXPECT_EQ(count(water, "TriggerEnter:Car"), 2) << c.how;
            EXPECT_EQ(count(car, "TriggerEnter:Water"), 2) << c.how;
        }
        Destroy(w);
        if (c.back) Destroy(rb->gameObject());
        steps(1);
    }
}

TEST_F(ContactTest, CollisionEnterReportsImpactSpeedNormalAndPoints) {
    std::vector<std::string> groundLog, ballLog;
    Recorder* g = record(ground(), groundLog);
    Rigidbody* rb = box("Ball", {0, 5.5f, 0});
    Recorder* b = record(rb->gameObject(), ballLog);
    steps(80);
    ASSERT_EQ(b->collisions.size(), 1u);
    ASSERT_EQ(g->collisions.size(), 1u);
    const Collision& onBall = b->collisions[0];
    const float fall = 5.f;  // bottom face from 5 m down to 0
    const float impact = std::sqrt(2 * 9.81f * fall);
    EXPECT_NEAR(glm::length(onBall.relativeVelocity), impact, impact * 0.05f);
    EXPECT_GT(onBall.relativeVelocity.y, 0.f);  // the ground, seen from a falling ball, comes up
    EXPECT_EQ(onBall.gameObject->name, "Ground");
    EXPECT_EQ(onBall.rigidbody, nullptr);
    ASSERT_GT(onBall.contactCount(), 0);
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.f, 1e-3f);  // toward the ball
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.f, 0.1f);
    EXPECT_GT(onBall.impulse.y, 0.f);
    const Collision& onGround = g->collisions[0];
    EXPECT_EQ(onGround.rigidbody, rb);
    EXPECT_NEAR(onGround.contacts[0].normal.y, -1.f, 1e-3f);
    EXPECT_NEAR(glm::length(onGround.relativeVelocity), impact, impact * 0.05f);
    // Resting: stays every step, no exit.
    EXPECT_GT(count(ballLog, "CollisionStay:Ground"), 20);
    EXPECT_EQ(count(ballLog, "CollisionExit:Ground"), 0);
    rb->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    steps(20);
    EXPECT_EQ(count(ballLog, "CollisionExit:Ground"), 1);
    EXPECT_EQ(count(groundLog, "CollisionExit:Ball"), 1);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    ground();
    GameObject* car = GameObject::Create("Car");
    car->transform().setPosition({0, 2, 0});
    car->AddComponent<Rigidbody>();
    GameObject* bumper = GameObject::Create("Bumper", car);
    bumper->AddComponent<BoxCollider>()->setSize({2, 0.5f, 1});
    std::vector<std::string> carLog, bumperLog;
    record(car, carLog);
    record(bumper, bumperLog);
    steps(60);
    EXPECT_EQ(count(carLog, "CollisionEnter:Ground"), 1);
    EXPECT_EQ(count(bumperLog, "CollisionEnter:Ground"), 1);
}

TEST_F(ContactTest, WhichPairsReport) {
    enum Kind { Static, StaticTrigger, Kinematic, KinematicTrigger, Dynamic };
    struct Case {
        Kind a, b;
        const char* expected;  // first callback the pair reports, or "" for none
    };
    const Case cases[] = {
        {Dynamic, Static, "CollisionEnter"},
        {Dynamic, Kinematic, "CollisionEnter"},
        {Kinematic, Static, ""},
        {Kinematic, Kinematic, ""},
        {StaticTrigger, Static, ""},
        {StaticTrigger, Kinematic, "TriggerEnter"},
        {KinematicTrigger, Static, "TriggerEnter"},
        {StaticTrigger, StaticTrigger, ""},
        {StaticTrigger, Dynamic, "TriggerEnter"},
    };
    auto make = [&](Kind k, const char* name, float x) {
        GameObject* g = GameObject::Create(name);
        g->transform().setPosition({x, 0, 0});
        auto* c = g->AddComponent<BoxCollider>();
        c->setTrigger(k == StaticTrigger || k == KinematicTrigger);
        if (k == Kinematic || k == KinematicTrigger || k == Dynamic) {
            auto* rb = g->AddComponent<Rigidbody>();
            rb->setKinematic(k != Dynamic);
            rb->setUseGravity(false);
        }
        return g;
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        GameObject* a = make(c.a, "A", 0);
        GameObject* b = make(c.b, "B", 0.5f);  // overlapping
        record(a, log);
        steps(2);
        if (*c.expected)
            EXPECT_EQ(first(log, c.expected), 0) << c.a << " vs " << c.b;
        else
            EXPECT_TRUE(log.empty()) << c.a << " vs " << c.b << ": " << log.front();
        Destroy(a);
        Destroy(b);
        steps(1);
    }
}

TEST_F(ContactTest, LayerMatrixDecidesWhetherBodiesMeet) {
    struct Case {
        bool ignore;
        bool restsOnGround;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        GameObject* g = ground(0, 10);
        Rigidbody* rb = box("Box", {0, 2, 0});
        rb->gameObject()->layer = 9;
        std::vector<std::string> log;
        record(rb->gameObject(), log);
        Physics::IgnoreLayerCollision(9, 10, c.ignore);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(10, 9), c.ignore);
        EXPECT_EQ((Physics::GetLayerCollisionMask(9) >> 10) & 1, c.ignore ? 0 : 1);
        steps(60);
        EXPECT_EQ(rb->transform().position().y > 0.4f, c.restsOnGround) << "ignore " << c.ignore;
        EXPECT_EQ(count(log, "CollisionEnter:Ground"), c.restsOnGround ? 1 : 0);
        Destroy(g);
        Destroy(rb->gameObject());
        steps(1);
    }
    // Changing the matrix while bodies rest takes effect on the next step.
    GameObject* g = ground(0, 10);
    Rigidbody* rb = box("Box", {0, 0.5f, 0});
    rb->gameObject()->layer = 9;
    Physics::IgnoreLayerCollision(9, 10, false);
    steps(30);
    Physics::IgnoreLayerCollision(9, 10, true);
    steps(30);
    EXPECT_LT(rb->transform().position().y, 0.f);
    (void)g;
}

TEST_F(ContactTest, SleepingBodiesStopStayingButStillExit) {
    ground();
    std::vector<std::string> zone;
    record(volume("Zone", {0, 1, 0}, {4, 2, 4}), zone);
    Rigidbody* rb = box("Crate", {0, 0.5f, 0});
    steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    const int stays = count(zone, "TriggerStay:Crate");
    steps(20);
    EXPECT_EQ(count(zone, "TriggerStay:Crate"), stays);
    EXPECT_EQ(count(zone, "TriggerExit:Crate"), 0);
    rb->AddForce({0, 0, 12}, ForceMode::VelocityChange);
    steps(60);
    EXPECT_EQ(count(zone, "TriggerExit:Crate"), 1);
    EXPECT_EQ(count(zone, "TriggerEnter:Crate"), 1);
}

// Pairs that end hand their storage to pairs that begin, in the same step:
// every round must still open and close each pair exactly once.
TEST_F(ContactTest, PairsEndingAndBeginningEveryFewStepsKeepTheirOrder) {
    std::vector<std::string> zone;
    record(volume("Zone", {0, 0, 0}, {4, 4, 4}), zone);
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    std::vector<Rigidbody*> boxes;
    std::vector<std::vector<std::string>> logs(6);
    for (int i = 0; i < 6; ++i) {
        Rigidbody* rb = box(names[i], {float(10 + 3 * i), 0, 0}, {0.5f, 0.5f, 0.5f});
        rb->setKinematic(true);
        record(rb->gameObject(), logs[std::size_t(i)]);
        boxes.push_back(rb);
    }
    const int rounds = 12;
    for (int r = 0; r < rounds; ++r)
        for (int phase = 0; phase < 2; ++phase) {
            // Half of the boxes go in while the other half come out.
            for (int i = 0; i < 6; ++i) {
                const bool in = (i % 2 == 0) == (phase == 0);
                boxes[std::size_t(i)]->transform().setPosition(in ? Vec3{float(i) * 0.5f - 1.5f, 0, 0}
                                                                   : Vec3{float(10 + 3 * i), 0, 0});
            }
            steps(4);
        }
    for (int i = 0; i < 6; ++i) {
        const std::string name = names[i];
        const auto& own = logs[std::size_t(i)];
        EXPECT_EQ(count(zone, "TriggerEnter:" + name), rounds) << name;
        EXPECT_EQ(count(own, "TriggerEnter:Zone"), rounds) << name;
        // The last round left the even boxes outside and the odd ones inside.
        EXPECT_EQ(count(zone, "TriggerExit:" + name), i % 2 == 0 ? rounds : rounds - 1) << name;
        EXPECT_GE(count(zone, "TriggerStay:" + name), rounds * 2) << name;
        // Never two enters without an exit between them.
        int open = 0;
        for (const std::string& e : zone) {
            if (e == "TriggerEnter:" + name) {
                EXPECT_EQ(open++, 0) << name;
            }
            if (e == "TriggerExit:" + name) {
                EXPECT_EQ(open--, 1) << name;
            }
        }
    }
}

TEST_F(ContactTest, CallbacksMayRebuildAndDeactivateWhatTheyTouch) {
    // The car keeps its speed and frees the prop it rams, as a driving game does.
    struct Rammer : Behaviour {
        Vec3 before{0};
        int hits = 0;
        void FixedUpdate() override { before = GetComponent<Rigidbody>()->velocity(); }
        void OnCollisionEnter(const Collision& c) override {
            ++hits;
            if (c.rigidbody && c.rigidbody->isKinematic()) c.rigidbody->setKinematic(false);
            GetComponent<Rigidbody>()->setVelocity(before);
        }
    };
    // A pickup that switches off whatever enters it.
    struct Pickup : Behaviour {
        std::vector<std::string>* log = nullptr;
        void OnTriggerEnter(Collider& o) override {
            log->push_back("Enter:" + o.gameObject()->name);
            o.gameObject()->SetActive(false);
        }
        void OnTriggerExit(Collider& o) override { log->push_back("Exit:" + o.gameObject()->name); }
    };
    Rigidbody* car = box("Car", {0, 5, 0}, {1, 1, 1}, 1000);
    car->setUseGravity(false);
    car->setVelocity({0, 0, 10});
    auto* rammer = car->gameObject()->AddComponent<Rammer>();
    Rigidbody* prop = box("Prop", {0, 5, 4}, {1, 1, 1}, 50);
    prop->setKinematic(true);
    std::vector<std::string> pickupLog;
    GameObject* pickup = volume("Pickup", {0, 5, 12}, {2, 2, 2});
    pickup->AddComponent<Pickup>()->log = &pickupLog;
    steps(60);
    EXPECT_EQ(rammer->hits, 1);
    EXPECT_FALSE(prop->isKinematic());
    EXPECT_GT(prop->velocity().z, 1.f);
    EXPECT_FALSE(car->gameObject()->activeSelf());  // the pickup took it
    ASSERT_EQ(pickupLog.size(), 2u);
    EXPECT_EQ(pickupLog[0], "Enter:Car");
    EXPECT_EQ(pickupLog[1], "Exit:Car");
}

TEST_F(ContactTest, TagAndLayerOfTheOtherColliderAreVisible) {
    std::vector<std::string> log;
    GameObject* w = volume("Water", {0, 0, 0}, {10, 4, 10});
    struct TagCheck : Behaviour {
        std::vector<std::string> seen;
        void OnTriggerEnter(Collider& o) override { seen.push_back(o.tag() + "/" + std::to_string(o.layer())); }
    };
    auto* check = w->AddComponent<TagCheck>();
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Rigidbody>()->setUseGravity(false);
    GameObject* roof = GameObject::Create("Roof", car);
    roof->tag = "TopWater";
    roof->layer = 8;
    auto* rc = roof->AddComponent<BoxCollider>();
    rc->setTrigger(true);
    steps(2);
    ASSERT_EQ(check->seen.size(), 1u);
    EXPECT_EQ(check->seen[0], "TopWater/8");
    EXPECT_EQ(rc->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace physics_test
