// Ray, sphere and overlap queries: masks, triggers, ordering, mesh texture
// coordinates, colliders merged into bodies, and refused arguments.
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsFixture {
protected:
    GameObject* wall(const char* name, float z, int layer, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform().setPosition({0, 0, z});
        auto* c = g->AddComponent<BoxCollider>();
        c->setSize({4, 4, 0.5f});
        c->setTrigger(trigger);
        return g;
    }
    // A 10 m square on y = 0 made of two triangles, UV (0,0) at (-5, -5) to (1,1) at (5, 5).
    MeshCollider* quad(GameObject* g, bool withUvs = true) {
        auto* m = g->AddComponent<MeshCollider>();
        std::vector<Vec2> uvs;
        if (withUvs) uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}, uvs);
        return m;
    }
};

TEST_F(QueryTest, RaycastMasksAndTriggers) {
    wall("Trigger9", 3, 9, true);
    wall("Wall9", 6, 9);
    wall("Wall13", 10, 13);
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nearest hit, or "" for none
    };
    const Case cases[] = {
        {Physics::kAllLayers, QueryTriggerInteraction::Collide, "Trigger9"},
        {Physics::kAllLayers, QueryTriggerInteraction::Ignore, "Wall9"},
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "Trigger9"},
        {1 << 13, QueryTriggerInteraction::Collide, "Wall13"},
        {0xE200, QueryTriggerInteraction::Collide, "Trigger9"},  // layers 9, 13, 14, 15
        {1 << 8, QueryTriggerInteraction::Collide, ""},
        {0, QueryTriggerInteraction::Collide, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100, c.mask, c.triggers);
        EXPECT_EQ(any, *c.expected != 0) << c.mask;
        if (any) {
            EXPECT_EQ(hit.collider->gameObject()->name, c.expected) << c.mask;
        }
    }
    Physics::setQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall9");
    // Distance, point and normal of that hit: the wall's near face is at z = 5.75.
    EXPECT_NEAR(hit.distance, 10.75f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 5.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    // Too short to reach.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10.f, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    // A segment stops at its end.
    EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, 5.5f}, hit, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(Physics::Linecast({0, 0, -5}, {0, 0, 5.9f}, hit, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.z, 5.75f, 1e-3f);
}

TEST_F(QueryTest, RaycastMeetsEveryShapeAtItsSurface) {
    struct Case {
        const char* what;
        void (*make)(GameObject&);
        float expectedDistance;  // from z = -5 to the surface facing the ray
    };
    const Case cases[] = {
        {"box", [](GameObject& g) { g.AddComponent<BoxCollider>()->setSize({2, 2, 2}); }, 4.f},
        {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->setRadius(1.5f); }, 3.5f},
        {"scaled sphere", [](GameObject& g) {
             g.transform().setLocalScale({2, 2, 2});
             g.AddComponent<SphereCollider>()->setRadius(1);
         }, 3.f},
        {"capsule along z", [](GameObject& g) {
             auto* c = g.AddComponent<CapsuleCollider>();
             c->setRadius(0.5f);
             c->setHeight(3);
             c->setDirection(CapsuleCollider::Z);
         }, 3.5f},
        {"convex mesh", [](GameObject& g) {
             auto* m = g.AddComponent<MeshCollider>();
             m->setConvex(true);
             m->setMesh({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
                        {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
         }, 4.f},
        {"box on a body, off centre", [](GameObject& g) {
             g.AddComponent<Rigidbody>()->setUseGravity(false);
             auto* b = g.AddComponent<BoxCollider>();
             b->setCenter({0, 0, -0.5f});
             b->setSize({2, 2, 2});
         }, 3.5f},
    };
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create(c.what);
        c.make(*g);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 20)) << c.what;
        // Hull shapes carry a 1 cm collision margin.
        EXPECT_NEAR(hit.distance, c.expectedDistance, 0.012f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.what;
        EXPECT_EQ(hit.collider->gameObject(), g) << c.what;
        // From inside, a shape is not hit.
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.4f)) << c.what;
        Destroy(g);
        steps(1);
    }
}

TEST_F(QueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    wall("Hidden", 3, Physics::kIgnoreRaycastLayer);
    wall("Seen", 6, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Seen");
}

TEST_F(QueryTest, RaycastAllIsNearestFirstWithOneHitPerCollider) {
    wall("C", 10, 0);
    wall("A", 2, 0);
    wall("T", 4, 0, true);
    wall("B", 6, 0);
    auto hits = Physics::RaycastAll({0, 0, -5}, {0, 0, 2}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "A");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "B");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "C");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(QueryTest, SphereCastHitsWhatARayMisses) {
    GameObject* post = wall("Post", 8, 0);
    post->transform().setPosition({2.7f, 0, 8});  // its edge is 0.7 m beside the path
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.f, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name, "Post");
    EXPECT_NEAR(hit.point.x, 0.7f, 0.05f);
    EXPECT_GT(hit.distance, 6.f);
    EXPECT_LT(hit.distance, 8.f);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20));
}

TEST_F(QueryTest, SphereCastMasksAndTriggers) {
    wall("Trigger9", 3, 9, true);
    wall("Wall9", 6, 9);
    wall("Wall13", 10, 13);
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    const Case cases[] = {
        {Physics::kAllLayers, QueryTriggerInteraction::Collide, "Trigger9"},
        {Physics::kAllLayers, QueryTriggerInteraction::Ignore, "Wall9"},
        {1 << 13, QueryTriggerInteraction::Collide, "Wall13"},
        {1 << 8, QueryTriggerInteraction::Collide, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool any = Physics::SphereCast({0, 0, -5}, 0.5f, {0, 0, 1}, hit, 100, c.mask, c.triggers);
        EXPECT_EQ(any, *c.expected != 0) << c.mask;
        if (any) {
            EXPECT_EQ(hit.collider->gameObject()->name, c.expected) << c.mask;
        }
    }
}

TEST_F(QueryTest, OverlapSphereFindsCollidersInRangeByMask) {
    wall("Near", 1, 9);
    wall("Far", 20, 9);
    wall("Other", 1.5f, 10);
    auto found = Physics::OverlapSphere({0, 0, 0}, 2, 1 << 9);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name, "Near");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2).size(), 2u);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 20}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 40}, 0.5f));
}

TEST_F(QueryTest, MeshHitsReportTextureCoordinates) {
    struct Case {
        Vec3 position, euler, scale;
        Vec2 probe;     // world x, z of the downward ray
        Vec2 expected;  // UV
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0}, {0.5f, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-4, -5 + 2.5f}, {0.1f, 0.25f}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {4.5f, 4.5f}, {0.95f, 0.95f}},
        {{10, 0, 0}, {0, 0, 0}, {2, 1, 2}, {10 + 5, 0}, {0.75f, 0.5f}},  // scaled mesh, 20 m wide
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {2.5f, 0}, {0.5f, 0.75f}},    // yawed: local +z points at world +x
    };
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create("Terrain");
        g->transform().setPosition(c.position);
        g->transform().setEulerAngles(c.euler);
        g->transform().setLocalScale(c.scale);
        quad(g);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.probe.x, 10, c.probe.y}, {0, -1, 0}, hit, 20)) << c.probe.x;
        EXPECT_NEAR(hit.textureCoord.x, c.expected.x, 1e-3f) << c.probe.x << "," << c.probe.y;
        EXPECT_NEAR(hit.textureCoord.y, c.expected.y, 1e-3f) << c.probe.x << "," << c.probe.y;
        EXPECT_GE(hit.triangleIndex, 0);
        EXPECT_NEAR(hit.barycentricCoordinate.x + hit.barycentricCoordinate.y + hit.barycentricCoordinate.z, 1.f, 1e-4f);
        EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
        Destroy(g);
        steps(1);
    }
    GameObject* plain = GameObject::Create("Plain");
    quad(plain, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.textureCoord, Vec2(0));
    EXPECT_GE(hit.triangleIndex, 0);
}

TEST_F(QueryTest, BadMeshDataIsRefused) {
    struct Case {
        const char* what;
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Vec2> uvs;
        bool solid;  // the mesh is still used (only its UVs were dropped)
    };
    const std::vector<Vec3> v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    const Case cases[] = {
        {"index past the end", v, {0, 2, 9}, {}, false},
        {"partial triangle", v, {0, 2, 1, 0}, {}, false},
        {"nan vertex", {{std::nanf(""), 0, 0}, {5, 0, -5}, {5, 0, 5}}, {0, 2, 1}, {}, false},
        {"uv count", v, {0, 2, 1, 0, 3, 2}, {{0, 0}}, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GameObject* g = GameObject::Create("Mesh");
        g->AddComponent<MeshCollider>()->setMesh(c.vertices, c.indices, c.uvs);
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit, 20), c.solid) << c.what;
        if (c.solid) {
            EXPECT_EQ(hit.textureCoord, Vec2(0)) << c.what;
        }
        Destroy(g);
        steps(1);
    }
}

TEST_F(QueryTest, CollidersMergedIntoABodyAreHitOneByOne) {
    GameObject* car = GameObject::Create("Car");
    car->layer = 8;
    car->AddComponent<Rigidbody>()->setUseGravity(false);
    car->AddComponent<BoxCollider>()->setSize({2, 1, 4});
    GameObject* roof = GameObject::Create("Roof", car);
    roof->layer = 12;
    roof->transform().setLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider>()->setSize({1.5f, 0.5f, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name, "Roof");
    EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, 1 << 8));
    EXPECT_EQ(hit.collider->gameObject()->name, "Car");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(QueryTest, QueriesSeeCollidersAddedThisFrame) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100));
    wall("New", 2, 0);
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100));
}

TEST_F(QueryTest, RefusedArgumentsLogAndMiss) {
    wall("Wall", 2, 0);
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        bool (*query)(float nan);
    };
    const Case cases[] = {
        {"zero direction", [](float) { return Physics::Raycast({0, 0, -5}, {0, 0, 0}); }},
        {"nan origin", [](float n) { return Physics::Raycast({n, 0, -5}, {0, 0, 1}); }},
        {"nan distance", [](float n) { return Physics::Raycast({0, 0, -5}, {0, 0, 1}, n); }},
        {"negative distance", [](float) { return Physics::Raycast({0, 0, -5}, {0, 0, 1}, -1.f); }},
        {"sphere radius", [](float n) {
             RaycastHit h;
             return Physics::SphereCast({0, 0, -5}, n, {0, 0, 1}, h);
         }},
        {"overlap radius", [](float) { return !Physics::OverlapSphere({0, 0, 2}, -1.f).empty(); }},
        {"layer", [](float) {
             Physics::IgnoreLayerCollision(3, 40);
             return false;
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.query(nan)) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
}

TEST_F(QueryTest, ColliderOnALayerOutOfRangeActsAsLayerZero) {
    LogCapture log;
    wall("Odd", 2, 40);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 20, 1 << 0));
    EXPECT_EQ(log.count("outside 0..31"), 1);
}

TEST(QueryWithoutWorld, LogsAndAnswersNothing) {
    Runtime rt;
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
    EXPECT_EQ(log.count("no physics world"), 2);
}

}  // namespace
}  // namespace physics_test
