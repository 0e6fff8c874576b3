// Objects, hierarchy, transforms, lookup and weak references.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
struct Marker : Behaviour {};
struct OtherMarker : Behaviour {};

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, YawConventionAndEulerRoundTrip) {
    Runtime rt;
    GameObject* g = GameObject::Create("g");
    struct Case { Vec3 euler; Vec3 forward; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch looks down
    };
    for (const auto& c : cases) {
        g->transform().setEulerAngles(c.euler);
        expectNear(g->transform().forward(), c.forward);
    }
    g->transform().setEulerAngles({10, 250, 35});
    Vec3 e = g->transform().eulerAngles();
    expectNear(e, {10, 250, 35}, 1e-3f);
}

TEST(Transform, ParentingKeepsWorldPoseAndComposes) {
    Runtime rt;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    child->transform().setPosition({10, 0, 5});
    child->transform().SetParent(&parent->transform());
    expectNear(child->transform().position(), {10, 0, 5});
    // Parent's +z points to world +x, so a world offset of +5 z is local -5 x.
    expectNear(child->transform().localPosition(), {-5, 0, 0});
    parent->transform().setPosition({0, 0, 0});
    expectNear(child->transform().position(), {0, 0, 5});
    // Refuses to make a cycle.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
}

TEST(GameObject, FindSkipsInactiveAndComponentLookupReachesChildren) {
    Runtime rt;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    child->AddComponent<Marker>();
    root->AddComponent<OtherMarker>();
    EXPECT_EQ(GameObject::Find("Child"), child);
    EXPECT_NE(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_NE(child->GetComponentInParent<OtherMarker>(), nullptr);
    root->SetActive(false);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("Child"), child);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 0u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 1u);
}

TEST(Ref, EmptiesAtEndOfFrameWhenTargetIsDestroyed) {
    Runtime rt;
    GameObject* g = GameObject::Create("victim");
    GameObject* child = GameObject::Create("child", g);
    Marker* m = child->AddComponent<Marker>();
    Ref<GameObject> rg = g;
    Ref<Marker> rm = m;
    Destroy(g);
    // Deferred: still there during the frame, gone after it.
    EXPECT_TRUE(rg);
    EXPECT_TRUE(g->destroyRequested());
    rt.step(0.016f);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rm);
    EXPECT_EQ(GameObject::FindIncludingInactive("child"), nullptr);
    // A new object that reuses the slot is not reachable through the old handle.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(rg);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(Ref, DelayedDestroyWaitsInScaledTime) {
    Runtime rt;
    Ref<GameObject> g = GameObject::Create("timed");
    Destroy(g.get(), 1.0f);
    rt.runFrames(40, 0.02f);  // 0.8 s
    EXPECT_TRUE(g);
    Time::setTimeScale(0);
    rt.runFrames(100, 0.02f);
    EXPECT_TRUE(g);
    Time::setTimeScale(1);
    rt.runFrames(15, 0.02f);
    EXPECT_FALSE(g);
}
