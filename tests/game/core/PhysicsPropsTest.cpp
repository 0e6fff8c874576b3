// Props and volumes that react to the player's car, on the real physics.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "game/core/PhysicsProps.h"

using eng::GameObject;

namespace {
class Props : public ::testing::Test {
protected:
    Props() { rt.addModule(&world); }
    GameObject* box(const char* name, eng::Vec3 pos, eng::Vec3 size, int layer, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform().setPosition(pos);
        auto* c = g->AddComponent<eng::BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return g;
    }
    eng::Runtime rt;
    eng::PhysicsWorld world;
};
}  // namespace

TEST_F(Props, AddGravityPullsHarderUnlessKinematic) {
    GameObject* a = box("a", {0, 100, 0}, {1, 1, 1}, 0);
    auto* ra = a->AddComponent<eng::Rigidbody>();
    a->AddComponent<AddGravity>();
    GameObject* b = box("b", {10, 100, 0}, {1, 1, 1}, 0);
    auto* rb = b->AddComponent<eng::Rigidbody>();
    rt.runFrames(50, 0.02f);  // 1 s
    EXPECT_NEAR(ra->velocity().y / rb->velocity().y, (9.81f + 8.f) / 9.81f, 0.05f);
    ra->setKinematic(true);
    float y = a->transform().position().y;
    rt.runFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(a->transform().position().y, y);
}

TEST_F(Props, KnockOverPropGainsABodyOnceAndGoesAway) {
    GameObject* prop = box("bin", {0, 0.5f, 0}, {1, 1, 1}, 13, true);
    prop->AddComponent<AddRigidbody>()->Masse = 40.f;
    eng::Ref<GameObject> ref = prop;
    GameObject* car = box("car", {0, 0.5f, -5}, {1, 1, 1}, 8);
    auto* carBody = car->AddComponent<eng::Rigidbody>();
    carBody->setUseGravity(false);
    carBody->setVelocity({0, 0, 10});
    rt.runFrames(40, 0.02f);
    auto* rb = prop->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 40.f);
    EXPECT_FLOAT_EQ(rb->drag(), 1.f);
    EXPECT_EQ(prop->GetComponents<eng::Rigidbody>().size(), 1u);
    rt.runFrames(250, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Props, KnockingOverFromCodeFollowsTheSameRuleOnce) {
    // A prop whose contact is told by something else (a shared trigger) is freed the same way.
    GameObject* post = box("post", {0, 4, 0}, {0.25f, 8, 0.25f}, 13);
    auto* prop = post->AddComponent<AddRigidbody>();
    prop->Masse = 160.f;
    eng::Ref<GameObject> ref = post;
    prop->knockOver();
    auto* rb = post->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->mass(), 160.f);
    EXPECT_FLOAT_EQ(rb->drag(), 1.f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 2.f);
    EXPECT_EQ(rb->constraints(), unsigned(eng::kFreezeRotationY));
    prop->knockOver();
    EXPECT_EQ(post->GetComponents<eng::Rigidbody>().size(), 1u);
    rt.runFrames(240, 0.02f);  // 4.8 s
    EXPECT_TRUE(ref);
    rt.runFrames(20, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Props, OtherLayersDoNotWakeProps) {
    GameObject* prop = box("bin", {0, 0.5f, 0}, {1, 1, 1}, 13, true);
    prop->AddComponent<AddRigidbody>();
    GameObject* traffic = box("traffic", {0, 0.5f, -5}, {1, 1, 1}, 0);
    auto* body = traffic->AddComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity({0, 0, 10});
    rt.runFrames(40, 0.02f);
    EXPECT_EQ(prop->GetComponent<eng::Rigidbody>(), nullptr);
}

TEST_F(Props, KinematicPropBecomesDynamicWhenThePlayerHitsIt) {
    GameObject* prop = box("cone", {0, 0.5f, 0}, {1, 1, 1}, 13);
    auto* rb = prop->AddComponent<eng::Rigidbody>();
    rb->setKinematic(true);
    prop->AddComponent<BeginKine>();
    GameObject* car = box("car", {0, 0.5f, -4}, {1, 1, 1}, 8);
    auto* carBody = car->AddComponent<eng::Rigidbody>();
    carBody->setUseGravity(false);
    carBody->setVelocity({0, 0, 8});
    rt.runFrames(50, 0.02f);
    EXPECT_FALSE(rb->isKinematic());
}

TEST_F(Props, BoundaryVolumePushesThePlayerWhileItStays) {
    GameObject* player = box("Player", {0, 0, 0}, {1, 1, 1}, 8);
    auto* body = player->AddComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    GameObject* wall = box("limit", {0, 0, 0}, {10, 10, 10}, 0, true);
    auto* push = wall->AddComponent<RepousseLimite>();
    push->force = 20.f;
    push->X = -1.f;
    rt.runFrames(30, 0.02f);
    EXPECT_LT(body->velocity().x, -2.f);
    EXPECT_NEAR(body->velocity().z, 0.f, 1e-4f);
}
