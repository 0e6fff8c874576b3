// Static colliders: moved through their transforms (or a parent's) they
// collide where they now are; left alone they cost a step nothing.
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using StaticColliderTest = PhysicsFixture;

// Where a ray straight down at (x, z) meets something, or nothing.
bool hitDownAt(float x, float z, float& y) {
    // The ray starts at y = 50 and reaches down to y = -50, so a surface outside that span counts
    // as nothing. y is written only on a hit; after a miss the caller still holds its earlier
    // value.
    RaycastHit hit;
    if (!Physics::Raycast({x, 50, z}, {0, -1, 0}, hit, 100)) return false;
    y = hit.point.y;
    return true;
}

TEST_F(StaticColliderTest, MovedThroughTheTransformCollidesWhereItNowIs) {
    struct Case {
        const char* what;
        void (*move)(GameObject& slab, GameObject& parent, GameObject& other);
        // The slab is 4 x 1 x 0.5 around its origin, so its top is half its height above its
        // centre: 0.5 at rest, 2 + 0.5 = 2.5 when lifted, 1 * 3 / 2 = 1.5 when scaled. The quarter
        // turn about z stands the 4 long side upright, which puts the top at 2.
        float x, topY;  // where the slab's top is afterwards
    };
    const Case cases[] = {
        {"its own position", [](GameObject& s, GameObject&, GameObject&) { s.transform().setLocalPosition({30, 0, 0}); }, 30, 0.5f},
        {"its world position", [](GameObject& s, GameObject&, GameObject&) { s.transform().setPosition({30, 2, 0}); }, 30, 2.5f},
        {"its parent", [](GameObject&, GameObject& p, GameObject&) { p.transform().setPosition({30, 0, 0}); }, 30, 0.5f},
        {"its scale", [](GameObject& s, GameObject&, GameObject&) { s.transform().setLocalScale({1, 3, 1}); }, 0, 1.5f},
        {"a new parent", [](GameObject& s, GameObject&, GameObject& o) { s.transform().SetParent(&o.transform(), false); }, 60, 0.5f},
        {"a turn", [](GameObject& s, GameObject&, GameObject&) { s.transform().Rotate({0, 0, 1}, 90, Space::World); }, 0, 2.f},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        GameObject* other = GameObject::Create("Other");
        other->transform().setPosition({60, 0, 0});
        GameObject* slab = GameObject::Create("Slab", parent);
        slab->AddComponent<BoxCollider>()->setSize({4, 1, 0.5f});
        steps(1);
        float y = 0;
        ASSERT_TRUE(hitDownAt(0, 0, y)) << c.what;
        c.move(*slab, *parent, *other);
        steps(1);
        EXPECT_TRUE(hitDownAt(c.x, 0, y)) << c.what;
        EXPECT_NEAR(y, c.topY, 1e-3f) << c.what;
        // The scaled and the turned slab stay over x = 0, so only the cases that move it away can
        // find the old place empty.
        if (c.x != 0) {
            EXPECT_FALSE(hitDownAt(0, 0, y)) << c.what << ": the old place is empty";
        }
        Destroy(parent);
        Destroy(other);
        // Lets both destroys land before the next case builds its own slab at the origin.
        steps(1);
    }
}

TEST_F(StaticColliderTest, AQueryRightAfterTheMoveMeetsTheNewPlace) {
    GameObject* floor = ground();
    steps(1);
    // Before any step.
    floor->transform().setPosition({0, 1.5f, 0});
    float y = 0;
    // No step runs between the move and this ray, so the query itself has to take the new pose
    // into account.
    ASSERT_TRUE(hitDownAt(50, 50, y));
    EXPECT_NEAR(y, 2.f, 1e-3f);
}

TEST_F(StaticColliderTest, UnmovedStaticCollidersAreNeverPolled) {
    floating();  // one body with one part: the only pose a step compares
    steps(2);
    // The counter keeps running, so each measurement is a difference over ten steps, divided down
    // to one step.
    const std::uint64_t before = world.poseChecks();
    steps(10);
    const std::uint64_t perStepWithout = (world.poseChecks() - before) / 10;
    GameObject* root = GameObject::Create("Scenery");
    for (int i = 0; i < 800; ++i) {
        GameObject* g = GameObject::Create("Post", root);
        g->transform().setPosition({float(i % 40) * 5.f, 0, float(i / 40) * 5.f});
        g->AddComponent<BoxCollider>();
    }
    steps(2);
    // The 800 posts and the one part of the floating body. Were the posts polled, the figure per
    // step below would be 801 instead of 1.
    ASSERT_EQ(world.colliderCount(), 801);
    const std::uint64_t from = world.poseChecks();
    steps(10);
    EXPECT_EQ((world.poseChecks() - from) / 10, perStepWithout) << "only the body's own part is compared";
    EXPECT_EQ(perStepWithout, 1u);
}

TEST_F(StaticColliderTest, SceneryTornDownParentFirstLeavesNothingDangling) {
    // The parent goes before its children's colliders leave; ASan would see a stale chain.
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 5; ++i) GameObject::Create("Child", root)->AddComponent<BoxCollider>();
    steps(1);
    Destroy(root);
    steps(1);
    GameObject* again = GameObject::Create("Again");
    again->AddComponent<BoxCollider>();
    steps(1);
    // Moving a collider made after the teardown exercises the change tracking once more, and the
    // ray follows without a step. The box has its default size, with its top 0.5 above the centre:
    // 5 + 0.5 = 5.5.
    again->transform().setPosition({0, 5, 0});
    float y = 0;
    EXPECT_TRUE(hitDownAt(0, 0, y));
    EXPECT_NEAR(y, 5.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
